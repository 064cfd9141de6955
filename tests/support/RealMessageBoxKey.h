#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/timer.h>

// Answers the real message boxes shown while it lives as a person does: once
// a box with the given caption is on the screen, the pointer goes over it
// and the key is pressed (Escape, Return). The box is the toolkit's native
// one (a GTK dialog), whose place only the X server knows, so it is found
// there by its title. Under Xvfb only.
class RealMessageBoxKey : public wxModalDialogHook
{
public:
    RealMessageBoxKey(const wxString& caption, int key);
    ~RealMessageBoxKey() override;
    RealMessageBoxKey(const RealMessageBoxKey&) = delete;
    RealMessageBoxKey& operator=(const RealMessageBoxKey&) = delete;

    int m_Shown = 0; // boxes shown so far

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    void Try();

    wxString m_Caption;
    int m_Key;
    wxTimer m_Timer;
};
