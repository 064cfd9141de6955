/*
 * Implements the single-precision number kind. The value moves between a wxFloatProperty row, XML
 * text with six decimals, list text with two, a double variant, and undo copies of the float.
 * SetValue sets m_Changed only when the new value does not compare equal; a NaN never does, so it
 * always marks a change. UpdatePropertyValue writes m_Value directly and reports whether narrowing
 * to float altered the row's number.
 */
#include "bxFloatProperty.h"

#include "bxObjectWithProperties.h"
#include "bxPoolHooks.h"
#include "bxVariantConversion.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxFloatProperty, bxObject);

bxFloatProperty::bxFloatProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxFloatProperty::bxFloatProperty(bxObjectWithProperties* owner, const wxString& label,
                                 const wxString& name, int flags, float value)
{
    Init(owner, label, name, flags, value);
}

bxFloatProperty* bxFloatProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                       const wxString& name, int flags, float value)
{
    Set(owner, label, name, flags);
    m_Value = value;
    return this;
}

bxFloatProperty& bxFloatProperty::operator=(const bxFloatProperty& other)
{
    if (&other != this)
    {
        m_Value = other.m_Value;
        AssignNaming(other);
    }
    return *this;
}

void bxFloatProperty::SetPool(bxPool* pool)
{
    m_Pool = pool;
    bxNotePoolLink(pool);
}

void bxFloatProperty::SetValue(float value)
{
    if (!(value == m_Value))
        m_Changed = true;
    m_Value = value;
}

wxPGProperty* bxFloatProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* row = new wxFloatProperty(m_Label, m_Name, m_Value);
    if (grid)
        grid->Append(row);
    return row;
}

void bxFloatProperty::SaveToXml(wxXmlNode* node)
{
    // FromCDouble always writes "." as the decimal point: 1.5 becomes "1.500000".
    node->AddAttribute(m_XmlName, wxString::FromCDouble(m_Value, 6));
}

bool bxFloatProperty::UpdatePropertyValue(wxPGProperty* row, bxProperty*)
{
    const double shown = bxVariantToDouble(row->GetValue());
    m_Value = static_cast<float>(shown);
    // True when the row's double has no exact float form. For example, 0.1 narrowed to float and
    // widened back differs from 0.1, so the result is true.
    return static_cast<double>(m_Value) != shown;
}

void* bxFloatProperty::GetPropertyUndoStruct()
{
    return new float(m_Value);
}

void bxFloatProperty::UndoProperty(void* data)
{
    m_Value = *static_cast<float*>(data);
}

void bxFloatProperty::DeleteUndoProperty(void* data)
{
    delete static_cast<float*>(data);
}

void bxFloatProperty::SetValueFromVariant(wxVariant value, int)
{
    SetValue(static_cast<float>(bxVariantToDouble(value)));
}

void bxFloatProperty::InvalidateCheck(wxPGProperty* row)
{
    // The float is widened to double for the comparison, so a row holding 0.1 differs from a
    // stored 0.1f and is blanked.
    if (row->GetName() == "null" || bxVariantToDouble(row->GetValue()) != m_Value)
        row->SetValueToUnspecified();
}

wxString bxFloatProperty::GetValueString(wxPGProperty*)
{
    // Two decimals: 1.5 becomes "1.50".
    return wxString::FromCDouble(m_Value, 2);
}

int bxFloatProperty::CompareWith(bxProperty* other)
{
    const float theirs = static_cast<bxFloatProperty*>(other)->m_Value;
    if (m_Value == theirs)
        return 0;
    // A larger other value gives -1 and a smaller one gives 1.
    return theirs > m_Value ? -1 : 1;
}

int bxFloatProperty::GetAcnValue()
{
    return bxTruncateToInt(m_Value);
}

wxVariant bxFloatProperty::GetValueAsVariant()
{
    return wxVariant(static_cast<double>(m_Value));
}
