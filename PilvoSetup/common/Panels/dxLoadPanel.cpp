#include "dxLoadPanel.h"

#include "bxMessageBox.h"
#include "dxFileDialog.h"
#include "dxImages.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include <cstdio>

wxIMPLEMENT_CLASS(dxLoadPanel, dxBasePanel);

dxLoadPanel::dxLoadPanel(wxPanel* parent) : dxBasePanel(parent)
{
    dxPageLayout::BuildFilePage(this, _("Load my Pilvo's configuration?"), ID_LOAD_FILE,
                                _("Load from file"), PilvoLoad_xpm);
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
