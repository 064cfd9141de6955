#include "dxOptionsPanel.h"

#include "dxColorScheme.h"
#include "dxPilvo.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(dxOptionsPanel, dxBasePanel);

namespace
{
constexpr int LABEL_WIDTH = 120;
constexpr int NAME_WIDTH = 200;

wxStaticText* CreateText(wxWindow* parent, const wxString& text, const wxSize& size)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, size);
    label->SetForegroundColour(dxColorScheme::GetForegroundColor());
    label->SetFont(dxColorScheme::GetFont(15));
    return label;
}

// A form row with its label; the caller adds the control. The label is
// created first so that it precedes its control in the tab order and for
// assistive technologies.
wxBoxSizer* AddRow(wxWindow* parent, wxSizer* sizer, const wxString& label)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(CreateText(parent, label, wxSize(LABEL_WIDTH, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    sizer->Add(row, 0, wxEXPAND | wxALL, 10);
    return row;
}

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
    sizer->Add(CreateText(this, _("Options"), wxDefaultSize), 0, wxEXPAND | wxALL, 10);

    wxBoxSizer* row = AddRow(this, sizer, _("Pilvo Name"));
    m_NameText = new wxTextCtrl(this, ID_OPTIONS_NAME, wxEmptyString, wxDefaultPosition,
                                wxSize(NAME_WIDTH, -1));
    row->Add(m_NameText, 0, wxEXPAND);

    row = AddRow(this, sizer, _("LED Mode"));
    const wxString modes[] = {_("Status LED"), _("RGB LED with address")};
    m_LEDModeCombo = new wxComboBox(this, ID_OPTIONS_LED_MODE, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, WXSIZEOF(modes), modes, wxCB_READONLY);
    row->Add(m_LEDModeCombo);

    row = AddRow(this, sizer, _("LED Address"));
    m_LEDAddressSpin = new wxSpinCtrl(
        this, ID_OPTIONS_LED_ADDRESS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS | wxALIGN_RIGHT, 1, MAX_LED_ADDRESS, 1, "wxSpinCtrl");
    row->Add(m_LEDAddressSpin);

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
