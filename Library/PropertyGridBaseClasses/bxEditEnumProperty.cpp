/*
 * Implements the editable choice kind. A value is either one of the list's choices (m_Index is its
 * position, m_Text its label) or a typed number (m_Index is -1, m_Text the text). SetValue checks
 * the range first and then matches choice values. SetValueFromVariant matches choice values first
 * and range-checks only typed numbers. Refused input shows a message box and changes nothing. The
 * grid row shows the chosen label or the typed text, and XML stores the choice's value or the
 * typed text.
 */
#include "bxEditEnumProperty.h"

#include "bxMessageBox.h"
#include "bxObjectWithProperties.h"
#include "bxVariantConversion.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxEditEnumProperty, bxObject);

bxEditEnumProperty::bxEditEnumProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxEditEnumProperty::bxEditEnumProperty(bxObjectWithProperties* owner, const wxString& label,
                                       wxPGChoices choices, const wxString& name, int flags,
                                       int index)
{
    Init(owner, label, choices, name, flags, index);
}

bxEditEnumProperty* bxEditEnumProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                             wxPGChoices choices, const wxString& name, int flags,
                                             int index)
{
    InitChoices(owner, label, choices, name, flags, index);
    return this;
}

void bxEditEnumProperty::ShowRangeMessage(const wxString& format) const
{
    bxMessageBox::Show(wxString::Format(format, m_Min, m_Max));
}

void bxEditEnumProperty::SetValue(int value)
{
    // With range 0 to 10, the value 20 is refused here even if a choice has it.
    if (value > m_Max || value < m_Min)
    {
        ShowRangeMessage(_("Please fill in a value between %d and %d"));
        return;
    }
    const int position = CheckChoiceArray(value);
    // Only value and position are compared; a text change alone does not mark a change.
    if (value != m_Value || position != m_Index)
        m_Changed = true;
    m_Index = position;
    m_Value = value;
    // The value 7, matching no choice, gives m_Index -1 and the text "7".
    m_Text = position == -1 ? wxString::Format("%d", value) : m_Choices.GetLabel(position);
}

void bxEditEnumProperty::SetValue(const wxString& text)
{
    // Text that is not a number reads as 0 through wxAtoi and is then handled as 0.
    SetValue(wxAtoi(text));
}

int bxEditEnumProperty::CheckChoiceArray(int value)
{
    // A linear scan; when choices share a value, the first one wins.
    for (unsigned int i = 0; i < m_Choices.GetCount(); ++i)
        if (m_Choices.GetValue(i) == value)
            return static_cast<int>(i);
    return -1;
}

void bxEditEnumProperty::SetMinAndMax(int min, int max)
{
    m_Min = min;
    m_Max = max;
}

wxPGProperty* bxEditEnumProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // The list is refreshed before the shown text is picked, so a position beyond the new list
    // falls back to m_Text.
    RefreshChoices();
    const wxString shown = IsChoicePosition(m_Index) ? m_Choices.GetLabel(m_Index) : m_Text;
    auto* row = new wxEditEnumProperty(m_Label, m_Name, m_Choices, shown);
    if (grid)
        grid->Append(row);
    return row;
}

void bxEditEnumProperty::SaveToXml(wxXmlNode* node)
{
    // A position of -1, or one beyond the list, saves the typed text instead of a choice value.
    const bool typed = !IsChoicePosition(m_Index);
    node->AddAttribute(m_XmlName,
                       typed ? m_Text : wxString::Format("%d", m_Choices.GetValue(m_Index)));
}

bool bxEditEnumProperty::UpdatePropertyValue(wxPGProperty* row, bxProperty*)
{
    SetValueFromVariant(row->GetValue(), 0);
    return false;
}

void bxEditEnumProperty::SetValueFromVariant(wxVariant value, int)
{
    // The old state is kept so that m_Changed can be set only when something differs at the end.
    const int oldValue = m_Value;
    const int oldIndex = m_Index;
    const wxString oldText = m_Text;

    // The variant's number, as bxTruncateToInt gives it, is looked up among the choice values
    // before any text is parsed.
    const int position = CheckChoiceArray(bxTruncateToInt(bxVariantToDouble(value)));
    if (position != -1)
        SelectPosition(position);
    else
    {
        const wxString text = value.IsNull() ? wxString() : value.GetString();
        long number = 0;
        // Text that is not a whole base-10 number, such as "1.5" or "12a", changes nothing.
        if (!text.ToLong(&number, 10))
            return;
        // Out of range: only the message is shown, so the final comparison finds no change.
        if (number > m_Max || number < m_Min)
        {
            ShowRangeMessage(_("Please fill in a number between %d and %d"));
        }
        else
        {
            m_Value = static_cast<int>(number);
            m_Index = -1;
            // The text is kept as given; CompareWith later reads it back with wxAtoi.
            m_Text = text;
        }
    }
    if (m_Value != oldValue || m_Index != oldIndex || m_Text != oldText)
        m_Changed = true;
}

void bxEditEnumProperty::InvalidateCheck(wxPGProperty* row)
{
    // Compared as text, so a row showing a label other than m_Text is blanked.
    if (row->GetValueAsString(0) != m_Text)
        row->SetValueToUnspecified();
}

wxString bxEditEnumProperty::GetValueString(wxPGProperty*)
{
    return m_Text;
}

int bxEditEnumProperty::CompareWith(bxProperty* other)
{
    // The other side is read from its text with wxAtoi, so a choice whose label is not a number
    // counts as 0.
    const int theirs = wxAtoi(static_cast<bxEditEnumProperty*>(other)->m_Text);
    return m_Value < theirs ? -1 : (m_Value > theirs ? 1 : 0);
}

wxVariant bxEditEnumProperty::GetValueAsVariant()
{
    return wxVariant(GetValueString(nullptr));
}
