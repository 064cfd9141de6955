#include "dxRemotePanel.h"

#include "dxFormRow.h"
#include "dxImages.h"
#include "dxPageLayout.h"
#include "dxIPv4Text.h"
#include "dxPilvo.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>

wxIMPLEMENT_CLASS(dxRemotePanel, dxBasePanel);

namespace
{
// The label column's width by design; wider where the platform's font needs
// it (a narrower label shows only "Enable").
constexpr int LABEL_WIDTH = 120;
} // namespace

dxRemotePanel::dxRemotePanel(wxPanel* parent) : dxBasePanel(parent)
{
    auto* settings = new wxBoxSizer(wxVERTICAL);
    settings->Add(
        dxPageLayout::CreateText(this, _("Remote Control"), dxPageLayout::LABEL_FONT_SIZE), 0,
        wxEXPAND | wxALL, 10);

    dxFormRow row(this, settings, _("Enable Remote"),
                  dxFormRow::LabelWidth(this, LABEL_WIDTH, {_("Enable Remote")}));
    m_RemoteCheck = new wxCheckBox(this, ID_REMOTE_ENABLE, wxEmptyString);
    m_RemoteCheck->SetValue(g_Pilvo->m_RemoteEnabled.GetValue());
    row.SetControl(m_RemoteCheck);

    m_InfoText = dxPageLayout::CreateText(this, _("Point your browser to:") + "\n123.123.123.123",
                                          dxPageLayout::NOTE_FONT_SIZE);
    m_InfoText->SetInitialSize(wxSize(120, 100));
    // No vertical centring flag: a vertical box sizer ignores it (and wx
    // asserts on it); the layout is the same.
    settings->Add(m_InfoText, 0, wxEXPAND | wxALL, 10);

    auto* pageSizer = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(settings, 1, wxEXPAND);
    pageSizer->Add(dxPageLayout::CreatePicture(this, PilvoRemote_xpm, wxVERTICAL), 1,
                   wxALIGN_CENTER_VERTICAL);
    SetSizer(pageSizer);
    Layout();
    Hide();
}

void dxRemotePanel::UpdatePanel()
{
    // Only the address counts: with "0.0.0.0" there is nothing to browse to,
    // whatever the subnet mask holds (the IP page calls that pair static).
    const wxString address = g_Pilvo->m_IPAddress.GetValue();
    std::uint32_t value = 0;
    if (address == "0.0.0.0")
        m_InfoText->SetLabel(_("Please configure a static IP Address"));
    else if (!dxIPv4Text::ParseAddress(address, value))
        // No browser reaches "2.0.0.300", and the IP page refuses to program
        // it: the hint must not name it as the place to go.
        m_InfoText->SetLabel(_("The IP address on the IP page is not valid yet"));
    else
        m_InfoText->SetLabel(_("Point your browser to: ") + address);
    m_RemoteCheck->SetValue(g_Pilvo->m_RemoteEnabled.GetValue());
    Refresh();
}

void dxRemotePanel::OnCheckRemote(wxCommandEvent&)
{
    g_Pilvo->m_RemoteEnabled.SetValue(m_RemoteCheck->GetValue());
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxRemotePanel, dxBasePanel)
    EVT_CHECKBOX(ID_REMOTE_ENABLE, dxRemotePanel::OnCheckRemote)
wxEND_EVENT_TABLE()
