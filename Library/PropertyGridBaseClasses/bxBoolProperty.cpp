/*
 * Implements the boolean property kind over the bxProperty base. Set and Init fill in the owner
 * and naming, and the value then moves between the grid's checkbox row, XML attributes, variants
 * and undo copies. Undo works as a triple: GetPropertyUndoStruct allocates a bool copy,
 * UndoProperty restores from it, and DeleteUndoProperty frees it. Of the methods here, only
 * SetValue and the variant path through it set m_Changed; the rest write m_Value directly.
 */
#include "bxBoolProperty.h"

#include "bxGridEditors.h"
#include "bxObjectWithProperties.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxBoolProperty, bxObject);

bxBoolProperty::bxBoolProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxBoolProperty::bxBoolProperty(bxObjectWithProperties* owner, const wxString& label,
                               const wxString& name, int flags, bool value)
{
    Init(owner, label, name, flags, value);
}

bxBoolProperty* bxBoolProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                     const wxString& name, int flags, bool value)
{
    Set(owner, label, name, flags);
    m_Value = value;
    return this;
}

bxBoolProperty& bxBoolProperty::operator=(const bxBoolProperty& other)
{
    if (&other != this)
    {
        m_Value = other.m_Value;
        AssignNaming(other);
    }
    return *this;
}

void bxBoolProperty::SetValue(bool value)
{
    if (value != m_Value)
        m_Changed = true;
    m_Value = value;
}

wxPGProperty* bxBoolProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // Runs before SetEditor, which names the checkbox editor for the row.
    bxEnsureGridEditors();
    auto* row = new wxBoolProperty(m_Label, m_Name, m_Value);
    row->SetEditor(wxPGEditor_CheckBox);
    // Without a grid the row is only built and returned.
    if (grid)
        grid->Append(row);
    return row;
}

void bxBoolProperty::SaveToXml(wxXmlNode* node)
{
    node->AddAttribute(m_XmlName, m_Value ? "True" : "False");
}

bool bxBoolProperty::UpdatePropertyValue(wxPGProperty* row, bxProperty*)
{
    // Only the exact text "True" reads as true; anything else, including an unspecified row, reads
    // as false. The result is always false, and m_Changed is left alone.
    m_Value = row->GetValueAsString(0) == "True";
    return false;
}

void* bxBoolProperty::GetPropertyUndoStruct()
{
    return new bool(m_Value);
}

void bxBoolProperty::UndoProperty(void* data)
{
    m_Value = *static_cast<bool*>(data);
}

void bxBoolProperty::DeleteUndoProperty(void* data)
{
    delete static_cast<bool*>(data);
}

void bxBoolProperty::SetValueFromVariant(wxVariant value, int)
{
    // A null variant reads as empty text, and so as false.
    const wxString text = value.IsNull() ? wxString() : value.GetString();
    SetValue(text == "yes" || text == "True");
}

void bxBoolProperty::InvalidateCheck(wxPGProperty* row)
{
    const wxString shown = row->GetValue().IsNull() ? wxString() : row->GetValue().MakeString();
    // A row named "null" is always blanked. Otherwise it is blanked only when its text is "1" or
    // "0" and disagrees with m_Value: for example, "1" while m_Value is false.
    if (row->GetName() == "null" || (shown == "1" && !m_Value) || (shown == "0" && m_Value))
        row->SetValueToUnspecified();
}

wxString bxBoolProperty::GetValueString(wxPGProperty*)
{
    return m_Value ? "yes" : "no";
}

wxString bxBoolProperty::GetColumnString()
{
    return m_Value ? "Yes" : "No";
}

int bxBoolProperty::CompareWith(bxProperty* other)
{
    const bool theirs = static_cast<bxBoolProperty*>(other)->m_Value;
    // The other property is taken to be a bool property. True orders after false: true against
    // false gives 1.
    return m_Value == theirs ? 0 : (m_Value ? 1 : -1);
}

int bxBoolProperty::GetAcnValue()
{
    return m_Value ? 1 : 0;
}

wxVariant bxBoolProperty::GetValueAsVariant()
{
    return wxVariant(m_Value);
}
