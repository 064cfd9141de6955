#include "dxOptionsPanel.h"

#include "dxFormRow.h"
#include "dxPageLayout.h"
#include "dxPilvo.h"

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

bool IsCSpace(wxUniChar character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' ||
           character == '\f' || character == '\r';
}

// The number at the start of text as atoi reads it: leading white space, an
// optional sign, decimal digits, anything after them ignored, no digits
// giving 0. The magnitude stops growing past every address, where atoi
// would overflow, so any length of digits reads as too large.
long ReadNumber(const wxString& text)
{
    constexpr long BEYOND_ADDRESSES = 1000000;
    auto it = text.begin();
    while (it != text.end() && IsCSpace(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    long value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
        value = std::min(value * 10 + static_cast<long>(*it - '0'), BEYOND_ADDRESSES);
    return negative ? -value : value;
}
} // namespace

dxOptionsPanel::dxOptionsPanel(wxPanel* parent) : dxBasePanel(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(dxPageLayout::CreateText(this, _("Options"), dxPageLayout::LABEL_FONT_SIZE), 0,
               wxEXPAND | wxALL, 10);

    const int labelWidth = dxFormRow::LabelWidth(
        this, LABEL_WIDTH, {_("Pilvo Name"), _("LED Mode"), _("LED Address")});
    dxFormRow nameRow(this, sizer, _("Pilvo Name"), labelWidth);
    m_NameText = new wxTextCtrl(this, ID_OPTIONS_NAME, wxEmptyString, wxDefaultPosition,
                                wxSize(NAME_WIDTH, -1));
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

    UpdatePanel();
    SetSizer(sizer);
    Layout();
    Hide();
}

void dxOptionsPanel::UpdatePanel()
{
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
    // Empty text, a lone sign or "0" give 0: the status LED, as the page
    // shows the next time. A negative number is refused like one above 512:
    // the unsigned property would wrap it into an address far above 512,
    // which the record's 16 bits would turn into yet another address.
    const long number = ReadNumber(event.GetString());
    if (number >= 0 && number <= MAX_LED_ADDRESS)
        g_Pilvo->m_LEDAddress.SetValue(static_cast<unsigned int>(number));
    else
        ShowAddress();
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
