/*
 * Implements the fixed choice kind over bxChoiceProperty. The grid row is a wxEnumProperty built
 * from the refreshed list with m_Value selected. XML and list text store the number, while column
 * text shows the label. SetValueFromVariant refreshes the list, matches the number against the
 * choice values, and falls back to the first choice. It sets m_Changed when the value or position
 * differs.
 */
#include "bxEnumProperty.h"

#include "bxObjectWithProperties.h"
#include "bxVariantConversion.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxEnumProperty, bxObject);

bxEnumProperty::bxEnumProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxEnumProperty::bxEnumProperty(bxObjectWithProperties* owner, const wxString& label,
                               wxPGChoices choices, const wxString& name, int flags, int index)
{
    Init(owner, label, choices, name, flags, index);
}

bxEnumProperty* bxEnumProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                     wxPGChoices choices, const wxString& name, int flags,
                                     int index)
{
    InitChoices(owner, label, choices, name, flags, index);
    return this;
}

void bxEnumProperty::SetValue(int value)
{
    // The value doubles as a position: with three choices, 2 takes the label at position 2, while
    // 3 or -1 changes nothing.
    if (value < 0 || value >= static_cast<int>(m_Choices.GetCount()))
        return;
    if (value != m_Value)
        m_Changed = true;
    m_Value = value;
    m_Text = m_Choices.GetLabel(value);
}

wxPGProperty* bxEnumProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    RefreshChoices();
    // wxEnumProperty selects the choice whose value is m_Value.
    auto* row = new wxEnumProperty(m_Label, m_Name, m_Choices, m_Value);
    if (grid)
        grid->Append(row);
    return row;
}

void bxEnumProperty::SaveToXml(wxXmlNode* node)
{
    node->AddAttribute(m_XmlName, wxString::Format("%d", m_Value));
}

bool bxEnumProperty::UpdatePropertyValue(wxPGProperty* row, bxProperty*)
{
    SetValueFromVariant(row->GetValue(), 0);
    return false;
}

void bxEnumProperty::SetValueFromVariant(wxVariant value, int)
{
    // Returns before refreshing, so a null variant leaves the list as it was.
    if (value.IsNull())
        return;
    const int oldValue = m_Value;
    const int oldIndex = m_Index;
    // The list is refreshed before the lookup so that newly supplied choices can match.
    RefreshChoices();

    // Index looks up by choice value, not by position.
    const int position = m_Choices.Index(bxTruncateToInt(bxVariantToDouble(value)));
    if (position != wxNOT_FOUND)
        SelectPosition(position);
    else if (IsChoicePosition(0))
        SelectPosition(0);
    else
        m_Index = 0;
    if (m_Value != oldValue || m_Index != oldIndex)
        m_Changed = true;
}

void bxEnumProperty::InvalidateCheck(wxPGProperty* row)
{
    // The row is blanked when it is named "null", holds no value, or holds a number other than
    // m_Value.
    if (row->GetName() == "null" || row->GetValue().IsNull() ||
        bxVariantToLong(row->GetValue()) != m_Value)
        row->SetValueToUnspecified();
}

wxString bxEnumProperty::GetValueString(wxPGProperty*)
{
    return wxString::Format("%d", m_Value);
}

wxString bxEnumProperty::GetColumnString()
{
    return m_Text;
}

int bxEnumProperty::CompareWith(bxProperty* other)
{
    const int theirs = static_cast<bxEnumProperty*>(other)->m_Value;
    return m_Value < theirs ? -1 : (m_Value > theirs ? 1 : 0);
}

wxVariant bxEnumProperty::GetValueAsVariant()
{
    // A long variant carries the number, matching what the enum row holds.
    return wxVariant(static_cast<long>(m_Value));
}
