#include "dxIPPanel.h"

#include "dxFormRow.h"
#include "dxIPv4Text.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <utility>

wxIMPLEMENT_CLASS(dxIPPanel, dxBasePanel);

namespace
{
// Both addresses at this text mean "dynamic"; it is also what the device
// record's zero addresses read as.
const char* const NO_ADDRESS = "0.0.0.0";
// "Set to Default" gives a static address in 2.0.0.0/8, the Art-Net range,
// made unique by the last three bytes of the MAC address.
const char* const DEFAULT_MASK = "255.0.0.0";
// The label column's width by design; wider where the platform's font needs it.
constexpr int LABEL_WIDTH = 160;
// The address fields are at least as wide as this text.
const char* const WIDEST_ADDRESS = "255.255.255.255";
// A field whose text cannot be programmed: a light red that keeps the
// toolkit's dark text readable.
const wxColour INVALID_FIELD(255, 190, 180);
// The hint is a long sentence; the page is at least 600 pixels wide.
constexpr int HINT_WRAP_WIDTH = 540;
} // namespace

dxIPPanel::dxIPPanel(wxPanel* parent) : dxBasePanel(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_PageSizer = sizer; // the page's sizer once set; UpdatePanel runs before
    sizer->Add(dxPageLayout::CreateText(this, _("IP Settings"), dxPageLayout::LABEL_FONT_SIZE), 0,
               wxEXPAND | wxALL, 10);

    const int labelWidth =
        dxFormRow::LabelWidth(this, LABEL_WIDTH, {_("Mode"), _("IP Address"), _("Subnet Mask")});
    dxFormRow modeRow(this, sizer, _("Mode"), labelWidth);
    const wxString modes[] = {_("Dynamic"), _("Static")};
    m_IPModeCombo = new wxComboBox(this, ID_IP_MODE, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, WXSIZEOF(modes), modes, wxCB_READONLY);
    modeRow.SetControl(m_IPModeCombo);

    dxFormRow addressRow(this, sizer, _("IP Address"), labelWidth);
    m_IPAddressText = new wxTextCtrl(this, ID_IP_ADDRESS);
    addressRow.SetControl(m_IPAddressText);

    dxFormRow maskRow(this, sizer, _("Subnet Mask"), labelWidth);
    m_SubnetMaskText = new wxTextCtrl(this, ID_IP_MASK);
    maskRow.SetControl(m_SubnetMaskText);

    // The toolkit's default width cuts "255.255.255.255"; the widest
    // address must show whole. GTK gives the field its theme font only once
    // it is shown, which can be wider than the one measured now: a quarter
    // more room covers it.
    for (wxTextCtrl* field : {m_IPAddressText, m_SubnetMaskText})
    {
        wxSize text = field->GetTextExtent(WIDEST_ADDRESS);
        text.x += text.x / 4;
        field->SetMinSize(field->GetSizeFromTextSize(text));
    }

    m_HintText = dxPageLayout::CreateHint(this);
    sizer->Add(m_HintText, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Hide(m_HintText);

    sizer->Add(new wxButton(this, ID_IP_DEFAULT, _("Set to Default")), 0, wxALL, 10);

    UpdatePanel();
    SetSizer(sizer);
    Layout();
    Hide();
}

bool dxIPPanel::IsDynamic()
{
    return g_Pilvo->m_IPAddress.GetValue() == NO_ADDRESS &&
           g_Pilvo->m_SubnetMask.GetValue() == NO_ADDRESS;
}

void dxIPPanel::UpdatePanel()
{
    // Sends no selection event.
    m_IPModeCombo->SetSelection(IsDynamic() ? MODE_DYNAMIC : MODE_STATIC);
    UpdateUI();
}

void dxIPPanel::UpdateUI()
{
    const bool isStatic = !IsDynamic();
    m_IPAddressText->Enable(isStatic);
    m_SubnetMaskText->Enable(isStatic);
    // Each SetValue sends a text event, which stores the same text back. Both
    // values are read first, so neither event can change the other.
    const wxString address = g_Pilvo->m_IPAddress.GetValue();
    const wxString mask = g_Pilvo->m_SubnetMask.GetValue();
    m_IPAddressText->SetValue(address);
    m_SubnetMaskText->SetValue(mask);
    ShowValidity();
    Refresh();
}

wxString dxIPPanel::GetInvalidEntry() const
{
    if (IsDynamic())
        return wxString();
    std::uint32_t value = 0;
    const wxString address = g_Pilvo->m_IPAddress.GetValue();
    const wxString mask = g_Pilvo->m_SubnetMask.GetValue();
    if (!dxIPv4Text::ParseAddress(address, value))
        return wxString::Format(_("The static IP address \"%s\" is not valid: type four numbers "
                                  "from 0 to 255 separated by dots, such as 192.168.1.10."),
                                address);
    if (!dxIPv4Text::ParseMask(mask, value))
        return wxString::Format(_("The subnet mask \"%s\" is not valid: type four numbers from "
                                  "0 to 255 separated by dots, with the ones in front, such as "
                                  "255.255.255.0."),
                                mask);
    return wxString();
}

void dxIPPanel::ShowValidity()
{
    // Checked on the properties, which is what would be written; the
    // fields show the same texts.
    std::uint32_t value = 0;
    const bool isStatic = !IsDynamic();
    const bool addressBad =
        isStatic && !dxIPv4Text::ParseAddress(g_Pilvo->m_IPAddress.GetValue(), value);
    const bool maskBad =
        isStatic && !dxIPv4Text::ParseMask(g_Pilvo->m_SubnetMask.GetValue(), value);
    for (auto [field, bad] : {std::pair<wxTextCtrl*, bool>{m_IPAddressText, addressBad},
                              std::pair<wxTextCtrl*, bool>{m_SubnetMaskText, maskBad}})
    {
        // A clear mark on the field itself, not only the line below.
        if (bad)
            field->SetBackgroundColour(INVALID_FIELD);
        else
            field->SetBackgroundColour(wxNullColour);
        field->Refresh();
    }
    const wxString hint = GetInvalidEntry();
    if (m_HintText->GetLabel() != hint)
    {
        m_HintText->SetLabel(hint);
        m_HintText->Wrap(HINT_WRAP_WIDTH);
        m_PageSizer->Show(m_HintText, !hint.empty());
        Layout();
    }
}

void dxIPPanel::OnMode(wxCommandEvent&)
{
    // Static starts from empty fields, so that the page stays static until
    // the user has typed an address.
    const wxString address = m_IPModeCombo->GetSelection() == MODE_DYNAMIC ? NO_ADDRESS : "";
    g_Pilvo->m_IPAddress.SetValue(address);
    g_Pilvo->m_SubnetMask.SetValue(address);
    UpdateUI();
}

void dxIPPanel::OnText(wxCommandEvent& event)
{
    // The combo box sends text events too; only the two fields count.
    if (event.GetId() == ID_IP_ADDRESS)
        g_Pilvo->m_IPAddress.SetValue(m_IPAddressText->GetValue());
    else if (event.GetId() == ID_IP_MASK)
        g_Pilvo->m_SubnetMask.SetValue(m_SubnetMaskText->GetValue());
    else
        return;
    ShowValidity();
}

void dxIPPanel::OnDefault(wxCommandEvent&)
{
    m_IPModeCombo->SetSelection(MODE_STATIC);
    const auto& mac = g_Pilvo->m_MACAddress;
    g_Pilvo->m_IPAddress.SetValue(wxString::Format("2.%d.%d.%d", mac[3], mac[4], mac[5]));
    g_Pilvo->m_SubnetMask.SetValue(DEFAULT_MASK);
    g_Pilvo->m_DHCPServerEnabled.SetValue(true);
    UpdateUI();
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxIPPanel, dxBasePanel)
    EVT_COMBOBOX(dxIPPanel::ID_IP_MODE, dxIPPanel::OnMode)
    EVT_TEXT(wxID_ANY, dxIPPanel::OnText)
    EVT_BUTTON(dxIPPanel::ID_IP_DEFAULT, dxIPPanel::OnDefault)
wxEND_EVENT_TABLE()
