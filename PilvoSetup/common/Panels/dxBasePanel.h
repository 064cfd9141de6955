#pragma once

#include <wx/panel.h>

// Base of every wizard page. The frame calls UpdatePanel right before it
// shows the page; a page that shows device values refills its controls there.
// Pages are owned by their parent window, never by the frame's code.
class dxBasePanel : public wxPanel
{
public:
    // Two-step creation: no window yet.
    dxBasePanel() = default;
    explicit dxBasePanel(wxWindow* parent);

    virtual void UpdatePanel();
    // Why the page's entries cannot be programmed as they stand (an invalid
    // address, say), for the user; empty when they can. The frame asks every
    // page before it writes, and shows the page that objects.
    virtual wxString GetInvalidEntry() const;

private:
    wxDECLARE_CLASS(dxBasePanel);
};
