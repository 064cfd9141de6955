/*
 * Implements the text property: construction, copying, cutting to the maximum length, the grid
 * row, XML output, taking back an edit, undo snapshots and ordering. The row is a wxStringProperty
 * made from label, name and value, and an edited row comes back through UpdatePropertyValue, which
 * cuts its text. Undo data is a heap wxString made by GetPropertyUndoStruct, read by UndoProperty
 * and freed by DeleteUndoProperty, so each snapshot must be deleted exactly once.
 */
#include "bxStringProperty.h"

#include "bxObjectWithProperties.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxStringProperty, bxObject);

bxStringProperty::bxStringProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxStringProperty::bxStringProperty(bxObjectWithProperties* owner, const wxString& label,
                                   const wxString& name, int flags, const wxString& value)
{
    Init(owner, label, name, flags, value);
}

bxStringProperty* bxStringProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                         const wxString& name, int flags, const wxString& value)
{
    Set(owner, label, name, flags);
    m_Value = value;
    return this;
}

bxStringProperty& bxStringProperty::operator=(const bxStringProperty& other)
{
    // Skips the copy when an object is assigned to itself.
    if (&other != this)
    {
        m_Value = other.m_Value;
        AssignNaming(other);
    }
    return *this;
}

wxString bxStringProperty::Cut(const wxString& text) const
{
    // A negative maximum never cuts; with maximum 3, "abcdef" becomes "abc", and a maximum of 0
    // gives an empty text.
    if (m_MaxStringLength >= 0 && text.length() > static_cast<size_t>(m_MaxStringLength))
        return text.Left(m_MaxStringLength);
    return text;
}

void bxStringProperty::SetValue(const wxString& value)
{
    // The comparison uses the uncut text, so with maximum 3 and value "abc", SetValue("abcd") sets
    // m_Changed although the stored text stays "abc".
    if (value != m_Value)
        m_Changed = true;
    m_Value = Cut(value);
}

void bxStringProperty::SetMaxStringLength(int length)
{
    m_MaxStringLength = length;
    m_Value = Cut(m_Value);
}

wxPGProperty* bxStringProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* row = new wxStringProperty(m_Label, m_Name, m_Value);
    // With a null grid the row is returned unattached, and the caller must attach or free it.
    if (grid)
        grid->Append(row);
    return row;
}

void bxStringProperty::SaveToXml(wxXmlNode* node)
{
    node->AddAttribute(m_XmlName, m_Value);
}

bool bxStringProperty::UpdatePropertyValue(wxPGProperty* row, bxProperty*)
{
    // Always returns false and leaves m_Changed alone.
    m_Value = Cut(row->GetValueAsString(0));
    return false;
}

void* bxStringProperty::GetPropertyUndoStruct()
{
    return new wxString(m_Value);
}

void bxStringProperty::UndoProperty(void* data)
{
    m_Value = *static_cast<wxString*>(data);
}

void bxStringProperty::DeleteUndoProperty(void* data)
{
    delete static_cast<wxString*>(data);
}

void bxStringProperty::SetValueFromVariant(wxVariant value, int)
{
    // A null variant stores an empty text.
    SetValue(value.IsNull() ? wxString() : value.GetString());
}

void bxStringProperty::InvalidateCheck(wxPGProperty* row)
{
    // When several objects share one row, a text that differs from the row's makes the row
    // unspecified.
    if (row->GetValueAsString(0) != m_Value)
        row->SetValueToUnspecified();
}

wxString bxStringProperty::GetValueString(wxPGProperty*)
{
    return m_Value;
}

int bxStringProperty::CompareWith(bxProperty* other)
{
    // The other property is cast without a check, so it must be a bxStringProperty; the sign of
    // Cmp becomes -1, 0 or 1.
    const int order = m_Value.Cmp(static_cast<bxStringProperty*>(other)->m_Value);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

wxVariant bxStringProperty::GetValueAsVariant()
{
    return wxVariant(GetValueString(nullptr));
}
