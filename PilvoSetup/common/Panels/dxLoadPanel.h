#pragma once

#include "dxBasePanel.h"

#include <wx/string.h>

class wxStaticText;

// The page that loads a configuration file (dxPilvoConfig) into g_Pilvo: a
// question, the button "Load from file" and a picture. It shows no device
// value, so it keeps the base's empty UpdatePanel. g_Pilvo must exist
// whenever the button is pressed.
//
// The loaded values take effect in g_Pilvo at once; the other pages show
// them through their UpdatePanel, and nothing reaches the device before
// "Program and Exit". A file that is rejected leaves g_Pilvo unchanged; only
// a wrong or missing version is reported ("Wrong file version").
class dxLoadPanel : public dxBasePanel
{
public:
    // The status line: what the last press of the button did, and where.
    const wxStaticText* GetStatusText() const { return m_StatusText; }

    enum
    {
        ID_LOAD_FILE = 6000,
    };

    explicit dxLoadPanel(wxPanel* parent);

    // Reads the document at path into g_Pilvo. Returns whether it was
    // accepted and loaded. A missing file, a file that is not a well-formed
    // configuration or one with another root element is ignored silently.
    bool LoadFile(wxString path);

private:
    void OnLoad(wxCommandEvent& event);

    // Says on the page what happened and where: the user sees that it worked.
    void ShowStatus(const wxString& text, bool failed);
    // Wraps the status line to the page; a path can be long.
    static constexpr int STATUS_WRAP_WIDTH = 540;

    wxStaticText* m_StatusText = nullptr;

    wxDECLARE_CLASS(dxLoadPanel);
    wxDECLARE_EVENT_TABLE();
};
