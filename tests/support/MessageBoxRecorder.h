#pragma once

#include "bxMessageBox.h"

#include <functional>
#include <vector>

// Records every message box instead of showing it, for the lifetime of the
// recorder, and gives `answer` (wxOK unless told otherwise) as the user's.
// `whileShown`, when given, runs while the box would be open, as other
// events can in the box's modal loop.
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

    explicit MessageBoxRecorder(int answer = wxOK, std::function<void()> whileShown = nullptr)
        : m_Previous(bxMessageBox::SetHandler(
              [this, answer, whileShown](const wxString& text, const wxString& caption, long style,
                                         wxWindow* parent)
              {
                  shown.push_back({text, caption, style, parent});
                  if (whileShown)
                      whileShown();
                  return answer;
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
