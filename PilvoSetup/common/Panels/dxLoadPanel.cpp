#include "dxLoadPanel.h"

#include "bxMessageBox.h"
#include "dxColorScheme.h"
#include "dxFileDialog.h"
#include "dxImages.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdio>

wxIMPLEMENT_CLASS(dxLoadPanel, dxBasePanel);

dxLoadPanel::dxLoadPanel(wxPanel* parent) : dxBasePanel(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* question = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, _("Load my Pilvo's configuration?"));
    text->SetFont(dxColorScheme::GetFont(15));
    text->SetForegroundColour(dxColorScheme::GetForegroundColor());
    question->Add(text, 0, wxEXPAND | wxALL, 10);
    question->Add(new wxButton(this, ID_LOAD_FILE, _("Load from file")), 0, wxALL, 10);
    sizer->Add(question, 0, wxALL, 0);

    // The stretching spacer pushes the picture to the right end.
    auto* picture = new wxBoxSizer(wxHORIZONTAL);
    picture->AddStretchSpacer(1);
    picture->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(PilvoLoad_xpm), wxDefaultPosition,
                                    wxSize(200, 198)),
                 0, wxEXPAND);
    sizer->Add(picture, 1, wxALIGN_CENTER_HORIZONTAL);

    SetSizer(sizer);
    Layout();
    Hide();
}

void dxLoadPanel::OnLoad(wxCommandEvent&)
{
    std::puts("Load");
    std::fflush(stdout);

    dxFileDialog::Request request;
    request.parent = this;
    request.message = _("Load my Pilvo's configuration");
    request.wildcard = _("Pilvo Configuration Files(*.plv)|*.plv");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = dxFileDialog::Show(request);
    if (!path.empty())
        LoadFile(path);
}

bool dxLoadPanel::LoadFile(wxString path)
{
    dxPilvoConfig config;
    switch (config.ReadFile(path))
    {
    case dxPilvoConfig::ACCEPTED:
        config.ApplyTo(*g_Pilvo);
        return true;
    case dxPilvoConfig::WRONG_VERSION:
        bxMessageBox::Show(dxPilvoConfig::WrongVersionMessage(), _("Error"), wxOK | wxCENTRE,
                           nullptr);
        return false;
    case dxPilvoConfig::NO_FILE:
    case dxPilvoConfig::MALFORMED:
    case dxPilvoConfig::NOT_A_CONFIGURATION:
        break;
    }
    return false;
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxLoadPanel, dxBasePanel)
    EVT_BUTTON(dxLoadPanel::ID_LOAD_FILE, dxLoadPanel::OnLoad)
wxEND_EVENT_TABLE()
