#include "bxColorProperty.h"

#include "bxObjectWithProperties.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxColorProperty, bxObject);

namespace
{
// A component read from text. The texts this property writes hold 0 to 255;
// anything else (above 255, or negative, which it never writes) reads as 0,
// so that no text can make a channel out of range.
unsigned char Component(const wxString& text)
{
    const int value = wxAtoi(text);
    return (value < 0 || value > 255) ? 0 : static_cast<unsigned char>(value);
}

// The colour a toolkit colour row holds. Its value is a wxColour variant, or
// a wxColourPropertyValue when the row offers the system colours.
bool RowColour(const wxPGProperty* row, wxColour* colour)
{
    const wxVariant value = row->GetValue();
    if (value.IsNull())
        return false;
    if (value.GetType() == "wxColour")
    {
        *colour << value;
        return colour->IsOk();
    }
    if (value.GetType() == "wxColourPropertyValue")
    {
        wxColourPropertyValue choice;
        choice << value;
        *colour = choice.m_colour;
        return colour->IsOk();
    }
    return false;
}
} // namespace

bxColorProperty::bxColorProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
}

bxColorProperty::bxColorProperty(bxObjectWithProperties* owner, const wxString& label,
                                 const wxString& name, int flags, const wxColour& value)
{
    Init(owner, label, name, flags, value);
}

bxColorProperty* bxColorProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                       const wxString& name, int flags, const wxColour& value)
{
    Set(owner, label, name, flags);
    m_Value = value;
    return this;
}

wxPGProperty* bxColorProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* row = new wxColourProperty(m_Label, m_Name, m_Value);
    row->SetAttribute(wxPG_COLOUR_HAS_ALPHA, true);
    // Like every other kind, a row can be made without a grid (the caller
    // then owns it).
    if (grid)
        grid->Append(row);
    return row;
}

void bxColorProperty::SaveToXml(wxXmlNode* node)
{
    node->AddAttribute(m_XmlName, GetValueString(nullptr));
}

bool bxColorProperty::UpdatePropertyValue(wxPGProperty* row, bxProperty*)
{
    wxColour shown;
    if (RowColour(row, &shown))
        m_Value = shown;
    return false;
}

void* bxColorProperty::GetPropertyUndoStruct()
{
    return new wxColour(m_Value);
}

void bxColorProperty::UndoProperty(void* data)
{
    m_Value = *static_cast<wxColour*>(data);
}

void bxColorProperty::DeleteUndoProperty(void* data)
{
    delete static_cast<wxColour*>(data);
}

void bxColorProperty::SetValueFromVariant(wxVariant value, int)
{
    const wxString text = value.IsNull() ? wxString() : value.GetString();
    const int open = text.Find('(');
    const int close = text.Find(')', true);
    const wxString inner = (open == wxNOT_FOUND || close == wxNOT_FOUND)
                               ? wxString()
                               : text.Mid(open + 1, close - open - 1);

    unsigned char alpha = 255;
    if (text.Contains("Alpha: "))
        alpha = static_cast<unsigned char>(wxAtoi(text.AfterLast(' ')) & 0xFF);

    const wxArrayString items = GetValueArray(inner, ',');
    if (items.size() != 3)
        return;
    m_Value.Set(Component(items[0]), Component(items[1]), Component(items[2]), alpha);
}

void bxColorProperty::InvalidateCheck(wxPGProperty* row)
{
    // By value: the row's text names some colours ("White") instead of
    // giving their numbers, so texts of equal colours can differ.
    wxColour shown;
    if (!RowColour(row, &shown) || shown != m_Value)
        row->SetValueToUnspecified();
}

wxString bxColorProperty::GetValueString(wxPGProperty*)
{
    wxString text = wxString::Format("(%d,%d,%d)", m_Value.Red(), m_Value.Green(), m_Value.Blue());
    if (m_Value.Alpha() != 255)
        text += wxString::Format("Alpha: %d", m_Value.Alpha());
    return text;
}

int bxColorProperty::CompareWith(bxProperty*)
{
    return 0;
}

int bxColorProperty::GetAcnValue()
{
    return m_Value.Red() * 65536 + m_Value.Green() * 256 + m_Value.Blue();
}

wxVariant bxColorProperty::GetValueAsVariant()
{
    return wxVariant();
}
