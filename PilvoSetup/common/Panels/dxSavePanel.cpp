#include "dxSavePanel.h"

#include "bxMessageBox.h"
#include "dxColorScheme.h"
#include "dxFileDialog.h"
#include "dxImages.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdio>

wxIMPLEMENT_CLASS(dxSavePanel, dxBasePanel);

dxSavePanel::dxSavePanel(wxPanel* parent) : dxBasePanel(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* question = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, _("Save my Pilvo's configuration?"));
    text->SetFont(dxColorScheme::GetFont(15));
    text->SetForegroundColour(dxColorScheme::GetForegroundColor());
    question->Add(text, 0, wxEXPAND | wxALL, 10);
    question->Add(new wxButton(this, ID_SAVE_FILE, _("Save to file")), 0, wxALL, 10);
    sizer->Add(question, 0, wxALL, 0);

    // The stretching spacer pushes the picture to the right end.
    auto* picture = new wxBoxSizer(wxHORIZONTAL);
    picture->AddStretchSpacer(1);
    picture->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(PilvoSave_xpm), wxDefaultPosition,
                                    wxSize(200, 198)),
                 0, wxEXPAND);
    sizer->Add(picture, 1, wxALIGN_CENTER_HORIZONTAL);

    SetSizer(sizer);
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
