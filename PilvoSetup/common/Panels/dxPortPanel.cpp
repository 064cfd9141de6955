#include "dxPortPanel.h"

#include "bxBoolProperty.h"
#include "bxEnumProperty.h"
#include "bxUIntProperty.h"
#include "dxFormRow.h"
#include "dxPageLayout.h"
#include "dxPortSummary.h"
#include "dxSpinCommit.h"
#include "dxTypedNumber.h"
#include "dxUniverse.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <optional>

namespace
{
// An Art-Net ID is shown as two fields of four bits each: the Sub-Net (bits
// 7-4) and the universe within it (bits 3-0, the "Net" row).
constexpr unsigned int NIBBLE_MAX = 15;
static_assert(dxUniverse::ARTNET_MAX_ID == (NIBBLE_MAX << 4 | NIBBLE_MAX),
              "the two Art-Net fields cover exactly the IDs an Art-Net port can hold");

// The label column's width by design; wider where the platform's font needs it.
constexpr int ROW_LABEL_WIDTH = 90;

// What a field contributes to the ID: `shown` while it shows no number yet,
// else the number of its text, if it has one.
std::optional<unsigned int> ReadField(const wxString& text, unsigned int shown)
{
    return dxTypedNumber::ShowsNoNumber(text) ? std::optional<unsigned int>(shown)
                                              : dxTypedNumber::Read(text);
}
} // namespace

wxIMPLEMENT_CLASS(dxPortPanel, dxBasePanel);

dxPortPanel::dxPortPanel(wxPanel* parent, int port, bxBoolProperty* mode,
                         bxEnumProperty* universeType, bxUIntProperty* universeID,
                         const char** picture)
    : dxBasePanel(parent), m_Port(port), m_Mode(mode), m_UniverseType(universeType),
      m_UniverseID(universeID)
{
    // One label column for all rows, "Sub-Net" included: the first number
    // row's label switches between "ID" and "Sub-Net".
    const int labelWidth = dxFormRow::LabelWidth(
        this, ROW_LABEL_WIDTH, {_("Mode"), _("Type"), _("ID"), _("Sub-Net"), _("Net")});

    m_MainSizer = new wxBoxSizer(wxVERTICAL);
    m_MainSizer->Add(dxPageLayout::CreateText(this,
                                              wxString::Format(_("Port %d Settings"), m_Port + 1),
                                              dxPageLayout::LABEL_FONT_SIZE),
                     0, wxEXPAND | wxALL, 10);

    dxFormRow modeRow(this, m_MainSizer, _("Mode"), labelWidth);
    const wxString modes[] = {_("Output"), _("Input")};
    m_ModeCombo = new wxComboBox(this, ID_PORT_MODE, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, WXSIZEOF(modes), modes, wxCB_READONLY);
    m_ModeCombo->SetSelection(m_Mode->GetValue() ? 1 : 0);
    modeRow.SetControl(m_ModeCombo);

    dxFormRow typeRow(this, m_MainSizer, _("Type"), labelWidth);
    // The item order is the order of the universe type values.
    const wxString types[] = {_("Art-Net"), _("sACN"), _("Shownet")};
    m_TypeCombo = new wxComboBox(this, ID_PORT_TYPE, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, WXSIZEOF(types), types, wxCB_READONLY);
    SelectType();
    typeRow.SetControl(m_TypeCombo);

    dxFormRow idRow(this, m_MainSizer, _("ID"), labelWidth);
    m_IDLabel = idRow.GetLabel();
    m_IDSpin = CreateSpin(ID_PORT_ID);
    idRow.SetControl(m_IDSpin);

    dxFormRow netRow(this, m_MainSizer, _("Net"), labelWidth);
    m_NetSpin = CreateSpin(ID_PORT_NET);
    m_NetSpin->SetRange(0, NIBBLE_MAX);
    netRow.SetControl(m_NetSpin);
    m_NetSizer = netRow.GetSizer();

    m_ReportText = dxPageLayout::CreateText(this, wxEmptyString, dxPageLayout::NOTE_FONT_SIZE);
    m_MainSizer->Add(m_ReportText, 0, wxEXPAND | wxALL, 10);
    m_HintText = dxPageLayout::CreateHint(this);
    m_MainSizer->Add(m_HintText, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_MainSizer->Hide(m_HintText);
    dxSpinCommit::Install(m_IDSpin, [this] { BeforeSpinCommit(); });
    dxSpinCommit::Install(m_NetSpin, [this] { BeforeSpinCommit(); });

    auto* pageSizer = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(m_MainSizer, 0);
    pageSizer->Add(dxPageLayout::CreatePicture(this, picture, wxVERTICAL), 1,
                   wxALIGN_CENTER_VERTICAL);

    UpdateUI();
    UpdateReportText();
    SetSizer(pageSizer);
    Layout();
    Hide();
}

void dxPortPanel::UpdatePanel()
{
    ShowHint(wxString());
    m_ModeCombo->SetSelection(m_Mode->GetValue() ? 1 : 0);
    SelectType();
    // The page's own texts always follow what the fields show, so after
    // UpdateUI has shown the (corrected) ID, reading the fields back would
    // store the same ID again: the controls, the property and the summary
    // already agree.
    UpdateUI();
    UpdateReportText();
}

void dxPortPanel::UpdateUI()
{
    const int type = m_UniverseType->GetValue();
    if (!dxUniverse::IsType(type))
        return;
    const bool artNet = type == dxUNIVERSE_ARTNET;
    if (artNet)
        m_IDSpin->SetRange(0, NIBBLE_MAX);
    else
        m_IDSpin->SetRange(static_cast<int>(dxUniverse::GetMinID(type)),
                           static_cast<int>(dxUniverse::GetMaxID(type)));
    m_IDLabel->SetLabel(artNet ? _("Sub-Net") : _("ID"));
    m_MainSizer->Show(m_NetSizer, artNet);

    const unsigned int id = m_UniverseID->GetValue();
    const unsigned int corrected = dxUniverse::CorrectID(type, id);
    if (corrected != id)
        m_UniverseID->SetValue(corrected);
    ShowUniverseID();
    Layout();
}

void dxPortPanel::UpdateReportText()
{
    const wxString summary = dxPortSummary::Text(m_Mode->GetValue(), m_UniverseType->GetValue(),
                                                 m_UniverseID->GetValue());
    if (summary.empty())
        return;
    m_ReportText->SetLabel(summary);
    // The settings column is as wide as its widest item, which the summary
    // may now be.
    Layout();
}

void dxPortPanel::UpdateUniverseID()
{
    const int type = m_UniverseType->GetValue();
    int id = m_IDSpin->GetValue();
    if (type == dxUNIVERSE_ARTNET)
        id = id * 16 + m_NetSpin->GetValue();
    m_UniverseID->SetValue(static_cast<unsigned int>(id));
    UpdateUI();
    UpdateReportText();
}

// A typed text counts at once, before the control itself takes it. Only a
// text that names an ID of the type's range is stored. Any other number or
// text (above or below the range, negative, not a number) is refused: it
// stays in the field, so the user sees what was typed, and the hint under
// the fields says it was refused and what the range is, while the property
// keeps the last ID taken. A field that shows no number yet
// (ShowsNoNumber) leaves the ID alone and counts with the ID's value for it.
// When the field is left holding a refused text or no number, it shows the
// stored ID again (OnSpinFocusLost), never the toolkit's lowest value.
void dxPortPanel::UpdateSpinText()
{
    const int type = m_UniverseType->GetValue();
    const unsigned int id = m_UniverseID->GetValue();
    if (type == dxUNIVERSE_ARTNET)
    {
        const auto subNet = ReadField(m_IDText, id >> 4 & NIBBLE_MAX);
        const auto net = ReadField(m_NetText, id & NIBBLE_MAX);
        if (subNet && net && *subNet <= NIBBLE_MAX && *net <= NIBBLE_MAX)
        {
            m_UniverseID->SetValue(*subNet << 4 | *net);
            AcceptTyped();
        }
        else
            Refuse(!subNet || *subNet > NIBBLE_MAX ? m_IDText : m_NetText, 0, NIBBLE_MAX);
    }
    else if (dxUniverse::IsType(type))
    {
        const auto typed = ReadField(m_IDText, id);
        if (typed && dxUniverse::CorrectID(type, *typed) == *typed)
        {
            m_UniverseID->SetValue(*typed);
            AcceptTyped();
        }
        else
            Refuse(m_IDText, dxUniverse::GetMinID(type), dxUniverse::GetMaxID(type));
    }
    UpdateReportText();
}

void dxPortPanel::AcceptTyped()
{
    m_Refused.clear();
    ShowHint(wxString());
    // The control's own value follows the text taken, so that leaving the
    // field commits that number; a field showing no number yet is left as
    // it is, the user may be typing into it.
    const unsigned int id = m_UniverseID->GetValue();
    const bool artNet = m_UniverseType->GetValue() == dxUNIVERSE_ARTNET;
    if (!dxTypedNumber::ShowsNoNumber(m_IDText))
        ShowNumber(m_IDSpin, m_IDText, artNet ? id >> 4 & NIBBLE_MAX : id);
    if (artNet && !dxTypedNumber::ShowsNoNumber(m_NetText))
        ShowNumber(m_NetSpin, m_NetText, id & NIBBLE_MAX);
}

void dxPortPanel::Refuse(const wxString& text, unsigned int minimum, unsigned int maximum)
{
    m_Refused = wxString::Format(_("\"%s\" is refused: enter a number from %u to %u."), text,
                                 minimum, maximum);
    ShowHint(m_Refused);
}

void dxPortPanel::ShowHint(const wxString& hint)
{
    if (m_HintText->GetLabel() == hint)
        return;
    m_HintText->SetLabel(hint);
    m_MainSizer->Show(m_HintText, !hint.empty());
    Layout();
}

wxString dxPortPanel::GetInvalidEntry() const
{
    if (m_Refused.empty())
        return wxString();
    return wxString::Format(_("Port %d: %s"), m_Port + 1, m_Refused);
}

void dxPortPanel::BeforeSpinCommit()
{
    // Before the control commits its text: a refused text, or none, would
    // become the control's lowest or highest value; the stored ID is shown
    // instead. The hint stays, saying what was refused.
    const bool unaccepted = !m_Refused.empty() || dxTypedNumber::ShowsNoNumber(m_IDText) ||
                            (m_UniverseType->GetValue() == dxUNIVERSE_ARTNET &&
                             dxTypedNumber::ShowsNoNumber(m_NetText));
    if (unaccepted)
    {
        ShowUniverseID();
        m_Refused.clear();
    }
}

void dxPortPanel::OnCombo(wxCommandEvent& event)
{
    if (event.GetId() == ID_PORT_TYPE)
    {
        m_UniverseType->SetValue(m_TypeCombo->GetSelection());
        UpdateUI();
        UpdateReportText();
    }
    else if (event.GetId() == ID_PORT_MODE)
    {
        m_Mode->SetValue(m_ModeCombo->GetSelection() != 0);
        UpdateReportText();
    }
}

// An arrow (or a committed text) raises the field's new text first, which
// UpdateSpinText stores at once, then its new value, handled here. Both carry
// the same number, so the ID and the summary follow the field whichever comes
// first, and the second finds them already in step.
void dxPortPanel::OnSpin(wxSpinEvent& event)
{
    if (event.GetId() == ID_PORT_ID || event.GetId() == ID_PORT_NET)
        UpdateUniverseID();
}

void dxPortPanel::OnSpinText(wxCommandEvent& event)
{
    if (event.GetId() == ID_PORT_NET)
        m_NetText = event.GetString();
    else if (event.GetId() == ID_PORT_ID)
        m_IDText = event.GetString();
    else
        return;
    UpdateSpinText();
}

wxSpinCtrl* dxPortPanel::CreateSpin(int id)
{
    return new wxSpinCtrl(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 100, 0);
}

void dxPortPanel::ShowNumber(wxSpinCtrl* spin, wxString& text, unsigned int value)
{
    spin->SetValue(static_cast<int>(value));
    text = spin->GetTextValue();
}

void dxPortPanel::ShowUniverseID()
{
    m_Refused.clear();
    const unsigned int id = m_UniverseID->GetValue();
    if (m_UniverseType->GetValue() == dxUNIVERSE_ARTNET)
    {
        ShowNumber(m_IDSpin, m_IDText, id >> 4 & NIBBLE_MAX);
        ShowNumber(m_NetSpin, m_NetText, id & NIBBLE_MAX);
    }
    else
        ShowNumber(m_IDSpin, m_IDText, id);
}

void dxPortPanel::SelectType()
{
    // A value that is no universe type selects nothing rather than a wrong item.
    const int type = m_UniverseType->GetValue();
    m_TypeCombo->SetSelection(dxUniverse::IsType(type) ? type : wxNOT_FOUND);
}

// Every entry takes any id: both port pages use the same ids, and each sees
// only its own children's events. Spin controls report a new value with
// wxEVT_SPINCTRL (wxEVT_SPIN is the bare spin button's event) and their typed
// text with wxEVT_TEXT, which the combo boxes raise as well. The table stays
// last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxPortPanel, dxBasePanel)
    EVT_COMBOBOX(wxID_ANY, dxPortPanel::OnCombo)
    EVT_SPINCTRL(wxID_ANY, dxPortPanel::OnSpin)
    EVT_TEXT(wxID_ANY, dxPortPanel::OnSpinText)
wxEND_EVENT_TABLE()
