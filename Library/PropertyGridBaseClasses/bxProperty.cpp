#include "bxProperty.h"

#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(bxPropertyList);

wxPGProperty* bxProperty::AddPropertyToPropertyGrid(wxPropertyGrid*)
{
    return nullptr;
}

void bxProperty::LoadFromXml(wxXmlNode* node)
{
    wxXmlNode* element = node;
    if (!m_Category.empty())
    {
        element = node->GetChildren();
        // Only elements count: the toolkit names text and comment nodes too.
        while (element && (element->GetType() != wxXML_ELEMENT_NODE ||
                           element->GetName() != m_Category))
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
    m_XmlName = m_Label;
    m_XmlName.Replace(" ", "_");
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
    m_Name = (name == wxPG_LABEL) ? label : name;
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
    wxString name = text;
    name.Replace(" ", "_");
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
