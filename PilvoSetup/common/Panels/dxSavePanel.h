#pragma once

#include "dxBasePanel.h"

#include <wx/string.h>

class wxStaticText;

// The page that saves g_Pilvo to a configuration file (dxPilvoConfig): a
// question, the button "Save to file" and a picture. It shows no device
// value, so it keeps the base's empty UpdatePanel. g_Pilvo must exist
// whenever the button is pressed.
//
// The file dialog asks before it overwrites the name the user typed; the
// ".plv" suffix is appended after it, so the page asks again when that
// suffix leads to a file that exists. A save that fails is reported with the
// path, and never destroys the file it would have replaced.
class dxSavePanel : public dxBasePanel
{
public:
    // The status line: what the last press of the button did, and where.
    const wxStaticText* GetStatusText() const { return m_StatusText; }

    enum
    {
        ID_SAVE_FILE = 6000,
    };

    explicit dxSavePanel(wxPanel* parent);

    // Writes the document for g_Pilvo to path, with ".plv" appended unless
    // path ends in it. Returns whether it was written; when not, a message
    // box names the file and why.
    bool SaveFile(wxString path);

private:
    void OnSave(wxCommandEvent& event);
    // Whether the user agrees to replace the existing file at path.
    bool ConfirmOverwrite(const wxString& path);

    // Says on the page what happened and where: the user sees that it worked.
    void ShowStatus(const wxString& text, bool failed);
    // Wraps the status line to the page; a path can be long.
    static constexpr int STATUS_WRAP_WIDTH = 540;

    wxStaticText* m_StatusText = nullptr;

    wxDECLARE_CLASS(dxSavePanel);
    wxDECLARE_EVENT_TABLE();
};
