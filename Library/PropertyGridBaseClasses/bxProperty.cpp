#include "bxProperty.h"

#include "bxXmlNameChars.h"

#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(bxPropertyList);

namespace
{
// The toolkit's label marker (wxPG_LABEL) is a string the property grid
// makes when the toolkit starts; before that (a static object with
// properties) it does not exist and must not be read. It is recognised by
// address first, then by its text, which the library's own constructors
// pass.
bool IsLabelMarker(const wxString& name)
{
    return &name == wxPGProperty::sm_wxPG_LABEL || name == wxPG_LABEL_STRING;
}
} // namespace

wxPGProperty* bxProperty::AddPropertyToPropertyGrid(wxPropertyGrid*)
{
    return nullptr;
}

void bxProperty::LoadFromXml(wxXmlNode* node)
{
    wxXmlNode* element = node;
    if (!m_Category.empty())
    {
        // The category's element carries the category's name in XML form.
        const wxString name = ToXmlName(m_Category);
        element = node->GetChildren();
        // Only elements count: the toolkit names text and comment nodes too.
        while (element && (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != name))
            element = element->GetNext();
        if (!element)
            return;
    }
    HandleXmlNode(element);
}

void bxProperty::HandleXmlNode(wxXmlNode* element)
{
    SetValueFromVariant(wxVariant(element->GetAttribute(m_XmlName, wxEmptyString)), 0);
}

void* bxProperty::GetPropertyUndoStruct()
{
    return nullptr;
}

void bxProperty::UndoProperty(void*) {}

void bxProperty::DeleteUndoProperty(void*) {}

wxString bxProperty::GetColumnString()
{
    return GetValueString(nullptr);
}

bool bxProperty::IsCategory()
{
    return false;
}

void bxProperty::SetXmlName(wxString)
{
    m_XmlName = ToXmlName(m_Label);
}

bool bxProperty::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent&)
{
    return true;
}

int bxProperty::GetAcnValue()
{
    return 0;
}

void bxProperty::SetExpanded(bool expanded)
{
    m_Expanded = expanded;
}

void bxProperty::Set(wxObject* owner, const wxString& label, const wxString& name, int flags)
{
    m_Label = label;
    m_Owner = owner;
    m_Name = IsLabelMarker(name) ? label : name;
    m_Flags = flags;
    SetXmlName(label);
}

void bxProperty::AssignNaming(const bxProperty& other)
{
    SetLabel(other.m_Label);
    SetName(other.m_Name);
    m_Flags = other.m_Flags;
}

wxString bxProperty::GetXmlName(const wxString& text) const
{
    if (text.empty())
        return m_XmlName;
    return ToXmlName(text);
}

wxString bxProperty::ToXmlName(const wxString& text)
{
    if (text.empty())
        return "_";
    // Most names are valid as they stand: return them without rebuilding.
    const auto valid = [](wxUniChar c, bool first)
    { return first ? bxIsXmlNameStartChar(c.GetValue()) : bxIsXmlNameChar(c.GetValue()); };
    bool allValid = true;
    for (size_t i = 0; allValid && i < text.length(); ++i)
        allValid = valid(text[i], i == 0);
    if (allValid)
        return text;

    wxString name;
    name.reserve(text.length());
    bool first = true;
    for (wxUniChar c : text)
    {
        if (c == ' ')
            c = '_';
        if (valid(c, first))
            name += c;
        else
            name += wxString::Format("_x%04X_", c.GetValue());
        first = false;
    }
    return name;
}

wxArrayString bxProperty::GetValueArray(wxString text, char separator)
{
    wxArrayString items;
    while (!text.empty())
    {
        const int at = text.Find(separator);
        wxString item = (at == wxNOT_FOUND) ? text : text.Left(at);
        items.Add(item.Trim(true).Trim(false));
        text = (at == wxNOT_FOUND) ? wxString() : text.Mid(at + 1);
        text.Trim(true).Trim(false);
    }
    return items;
}

bool bxProperty::GetCurrentItemValue(const wxString& text, int index, double* result)
{
    const wxArrayString items = GetValueArray(text, '/');
    if (items.empty() || items.size() > 2)
        return false;
    double start = 0;
    double step = 0;
    if (!items[0].ToCDouble(&start))
        return false;
    if (items.size() == 2 && !items[1].ToCDouble(&step))
        return false;
    *result = start + index * step;
    return true;
}
