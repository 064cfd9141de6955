#pragma once

#include "bxMessageBox.h"

#include <vector>

// Records every message box instead of showing it, for the lifetime of the
// recorder, and answers wxOK.
class MessageBoxRecorder
{
public:
    struct Shown
    {
        wxString text;
        wxString caption;
        long style;
        wxWindow* parent;
    };

    MessageBoxRecorder()
        : m_Previous(bxMessageBox::SetHandler(
              [this](const wxString& text, const wxString& caption, long style, wxWindow* parent)
              {
                  shown.push_back({text, caption, style, parent});
                  return wxOK;
              }))
    {
    }
    ~MessageBoxRecorder() { bxMessageBox::SetHandler(m_Previous); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<Shown> shown;

private:
    bxMessageBox::Handler m_Previous;
};
