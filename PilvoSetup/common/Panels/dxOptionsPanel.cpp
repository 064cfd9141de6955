#include "dxOptionsPanel.h"

#include "dxFormRow.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"
#include "dxSpinCommit.h"
#include "dxTypedNumber.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(dxOptionsPanel, dxBasePanel);

namespace
{
// The label column's width by design; wider where the platform's font needs it.
constexpr int LABEL_WIDTH = 120;
constexpr int NAME_WIDTH = 200;

} // namespace

dxOptionsPanel::dxOptionsPanel(wxPanel* parent) : dxBasePanel(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_PageSizer = sizer; // the page's sizer once set; UpdatePanel runs before
    sizer->Add(dxPageLayout::CreateText(this, _("Options"), dxPageLayout::LABEL_FONT_SIZE), 0,
               wxEXPAND | wxALL, 10);

    const int labelWidth = dxFormRow::LabelWidth(
        this, LABEL_WIDTH, {_("Pilvo Name"), _("LED Mode"), _("LED Address")});
    dxFormRow nameRow(this, sizer, _("Pilvo Name"), labelWidth);
    m_NameText = new wxTextCtrl(this, ID_OPTIONS_NAME, wxEmptyString, wxDefaultPosition,
                                wxSize(NAME_WIDTH, -1));
    // The record holds 16 characters: more cannot be typed, rather than
    // being cut later.
    m_NameText->SetMaxLength(dxDeviceSettings::NAME_MAX_LENGTH);
    nameRow.SetControl(m_NameText, wxEXPAND);

    dxFormRow modeRow(this, sizer, _("LED Mode"), labelWidth);
    const wxString modes[] = {_("Status LED"), _("RGB LED with address")};
    m_LEDModeCombo = new wxComboBox(this, ID_OPTIONS_LED_MODE, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, WXSIZEOF(modes), modes, wxCB_READONLY);
    modeRow.SetControl(m_LEDModeCombo);

    dxFormRow addressRow(this, sizer, _("LED Address"), labelWidth);
    m_LEDAddressSpin = new wxSpinCtrl(
        this, ID_OPTIONS_LED_ADDRESS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS | wxALIGN_RIGHT, 1, MAX_LED_ADDRESS, 1, "wxSpinCtrl");
    addressRow.SetControl(m_LEDAddressSpin);
    dxSpinCommit::Install(m_LEDAddressSpin, [this] { BeforeAddressCommit(); });

    m_HintText = dxPageLayout::CreateHint(this);
    sizer->Add(m_HintText, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Hide(m_HintText);

    UpdatePanel();
    SetSizer(sizer);
    Layout();
    Hide();
}

void dxOptionsPanel::UpdatePanel()
{
    ShowHint(wxString());
    // Sends a text event, which stores the same name back.
    m_NameText->SetValue(g_Pilvo->m_Name.GetValue());

    // Neither the selection nor the spin control's value sends an event.
    if (g_Pilvo->m_LEDAddress.GetValue() > MAX_LED_ADDRESS)
        g_Pilvo->m_LEDAddress.SetValue(MAX_LED_ADDRESS);
    const unsigned int address = g_Pilvo->m_LEDAddress.GetValue();
    if (address != 0)
    {
        m_LEDModeCombo->SetSelection(LED_RGB);
        m_LEDAddressSpin->SetValue(static_cast<int>(address));
    }
    else
    {
        // The spin control keeps a valid address ready for the RGB mode.
        m_LEDModeCombo->SetSelection(LED_STATUS);
        m_LEDAddressSpin->SetValue(1);
    }
    UpdateUI();
}

void dxOptionsPanel::UpdateUI()
{
    m_LEDAddressSpin->Enable(g_Pilvo->m_LEDAddress.GetValue() != 0);
}

void dxOptionsPanel::ShowAddress()
{
    const unsigned int address = g_Pilvo->m_LEDAddress.GetValue();
    if (address == 0)
        m_LEDAddressSpin->SetValue(wxString());
    else
        m_LEDAddressSpin->SetValue(static_cast<int>(address));
}

void dxOptionsPanel::OnTextName(wxCommandEvent&)
{
    // The property keeps the first 16 characters; the field shows all that
    // was typed until the page is next shown.
    g_Pilvo->m_Name.SetValue(m_NameText->GetValue());
}

void dxOptionsPanel::OnLEDMode(wxCommandEvent&)
{
    if (m_LEDModeCombo->GetSelection() == LED_STATUS)
        g_Pilvo->m_LEDAddress.SetValue(0);
    else
    {
        // The spin control's value is within 1 to 512 whatever its field
        // holds; showing it again replaces a field left empty or holding a
        // lone sign with the address now stored.
        const int address = m_LEDAddressSpin->GetValue();
        g_Pilvo->m_LEDAddress.SetValue(static_cast<unsigned int>(address));
        m_LEDAddressSpin->SetValue(address);
    }
    UpdateUI();
}

void dxOptionsPanel::OnAddress(wxCommandEvent& event)
{
    // The field is enabled only in the RGB mode; a change of its text in the
    // status mode is the page's own or the toolkit's, never typed.
    if (m_LEDModeCombo->GetSelection() != LED_RGB)
        return;
    // An empty field, a lone sign or "0" give 0: the status LED, as the page
    // shows once the field is left. Any other text must be an address from 1
    // to 512; what is not stays in the field, refused with the range, and
    // the property keeps its address.
    const wxString text = event.GetString();
    const auto number = dxTypedNumber::Read(text);
    if (dxTypedNumber::ShowsNoNumber(text) ||
        (number && *number <= dxDeviceSettings::MAX_LED_ADDRESS))
    {
        g_Pilvo->m_LEDAddress.SetValue(number ? *number : 0);
        m_Refused.clear();
        ShowHint(wxString());
        // The control's own value follows, so that leaving the field commits
        // the address taken.
        if (number && *number != 0)
            m_LEDAddressSpin->SetValue(static_cast<int>(*number));
        return;
    }
    m_Refused = wxString::Format(_("\"%s\" is refused: enter an LED address from 1 to %d."), text,
                                 MAX_LED_ADDRESS);
    ShowHint(m_Refused);
}

void dxOptionsPanel::BeforeAddressCommit()
{
    if (m_LEDModeCombo->GetSelection() != LED_RGB)
        return;
    if (g_Pilvo->m_LEDAddress.GetValue() == 0)
    {
        // A cleared field means the status LED, as the page says; the
        // toolkit would make it the address 1. The spin control keeps a
        // valid address ready for the RGB mode.
        m_LEDModeCombo->SetSelection(LED_STATUS);
        m_LEDAddressSpin->SetValue(1);
        UpdateUI();
    }
    else if (!m_Refused.empty())
    {
        // The address stored, not the toolkit's nearest value, is shown.
        ShowAddress();
    }
    m_Refused.clear();
}

wxString dxOptionsPanel::GetInvalidEntry() const
{
    return m_Refused;
}

void dxOptionsPanel::ShowHint(const wxString& hint)
{
    if (m_HintText->GetLabel() == hint)
        return;
    m_HintText->SetLabel(hint);
    m_PageSizer->Show(m_HintText, !hint.empty());
    Layout();
}

// The event table stays last: clang-format cannot follow its macros. The
// spin control reports every change of its field's text, typed or by its
// arrows, as a text event with its own id.
// clang-format off
wxBEGIN_EVENT_TABLE(dxOptionsPanel, dxBasePanel)
    EVT_TEXT(dxOptionsPanel::ID_OPTIONS_NAME, dxOptionsPanel::OnTextName)
    EVT_COMBOBOX(dxOptionsPanel::ID_OPTIONS_LED_MODE, dxOptionsPanel::OnLEDMode)
    EVT_TEXT(dxOptionsPanel::ID_OPTIONS_LED_ADDRESS, dxOptionsPanel::OnAddress)
wxEND_EVENT_TABLE()
