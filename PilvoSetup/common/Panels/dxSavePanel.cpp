#include "dxSavePanel.h"

#include "bxMessageBox.h"
#include "dxFileDialog.h"
#include "dxImages.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <cstdio>

wxIMPLEMENT_CLASS(dxSavePanel, dxBasePanel);

dxSavePanel::dxSavePanel(wxPanel* parent) : dxBasePanel(parent)
{
    dxPageLayout::BuildFilePage(this, _("Save my Pilvo's configuration?"), ID_SAVE_FILE,
                                _("Save to file"), PilvoSave_xpm);
    Layout();
    Hide();
}

void dxSavePanel::OnSave(wxCommandEvent&)
{
    std::puts("Save");
    std::fflush(stdout);

    dxFileDialog::Request request;
    request.parent = this;
    request.message = _("Save my Pilvo's configuration");
    request.defaultFile = "Pilvo.plv";
    request.wildcard = _("Pilvo Configuration Files(*.plv)|*.plv");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString path = dxFileDialog::Show(request);
    if (path.empty())
        return;
    // The dialog asked about the name as typed; a file under the name with
    // the suffix appended is asked about here.
    const wxString target = dxPilvoConfig::WithSuffix(path);
    if (target != path && wxFileName::FileExists(target) && !ConfirmOverwrite(target))
        return;
    SaveFile(path);
}

bool dxSavePanel::ConfirmOverwrite(const wxString& path)
{
    const wxString text =
        wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"), path);
    return bxMessageBox::Show(text, _("Save my Pilvo's configuration"),
                              wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE, this) == wxYES;
}

bool dxSavePanel::SaveFile(wxString path)
{
    path = dxPilvoConfig::WithSuffix(path);
    wxString reason;
    if (dxPilvoConfig::SaveFile(*g_Pilvo, path, reason))
        return true;
    bxMessageBox::Show(
        wxString::Format(_("My Pilvo's configuration could not be saved to \"%s\": %s."), path,
                         reason),
        _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return false;
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxSavePanel, dxBasePanel)
    EVT_BUTTON(dxSavePanel::ID_SAVE_FILE, dxSavePanel::OnSave)
wxEND_EVENT_TABLE()
