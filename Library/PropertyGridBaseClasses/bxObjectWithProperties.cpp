#include "bxObjectWithProperties.h"

#include "bxMultiProperty.h"
#include "bxObjectWatch.h"
#include "bxPropertyGrid.h"
#include "bxUndoController.h"

#include <wx/listctrl.h>
#include <wx/xml/xml.h>

const wxEventType bxEVT_OBJECT_SELECTED = wxNewEventType();
const wxEventType bxEVT_OBJECT_DESELECTED = wxNewEventType();
const wxEventType bxEVT_OBJECT_CHANGED = wxNewEventType();
const wxEventType bxEVT_OBJECT_STATUS_CHANGED = wxNewEventType();

wxIMPLEMENT_DYNAMIC_CLASS(bxObjectWithProperties, bxObjectWithReference);

namespace
{
wxString Underscored(wxString text)
{
    text.Replace(" ", "_");
    return text;
}

bool HasChildNamed(const wxXmlNode* element, const wxString& name)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return true;
    return false;
}
} // namespace

bxObjectWithProperties::bxObjectWithProperties(bxPropertyGrid* grid)
    : m_PropertyGrid(grid), m_PropertyList(std::make_unique<bxPropertyList>())
{
}

bxObjectWithProperties::~bxObjectWithProperties()
{
    // The properties, usually members of the derived class, are already
    // gone; the controller does not ask them for anything here.
    if (m_UndoController)
        m_UndoController->RemoveObjectFromUndoAndRedo(this);
}

void bxObjectWithProperties::CopyFrom(bxObjectWithProperties* other)
{
    for (bxProperty* mine : *m_PropertyList)
    {
        bxProperty* theirs = other->FindPropertyByName(mine->GetName());
        if (!theirs)
            continue;
        if (auto* source = dynamic_cast<bxMultiProperty*>(theirs))
        {
            // A composite copies only into a composite (whose copy keeps its
            // own numbers); into any other kind it copies nothing.
            if (auto* target = dynamic_cast<bxMultiProperty*>(mine))
                target->CopyPropertyFrom(source);
            continue;
        }
        mine->SetValueFromVariant(wxVariant(theirs->GetValueString(nullptr)), 0);
    }
}

bxObjectWithProperties* bxObjectWithProperties::GetClone(bxObjectWithProperties*)
{
    return new bxObjectWithProperties(nullptr);
}

void bxObjectWithProperties::SaveToXml(wxXmlNode* parent)
{
    wxCHECK_RET(parent, "SaveToXml needs a parent element");
    // The object's element goes in front of the parent's existing children.
    // It is inserted explicitly: where wxXmlNode's parent constructor puts a
    // node is not part of its documented contract.
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, bxProperty::ToXmlName(m_ObjectName));
    parent->InsertChild(element, parent->GetChildren());
    SaveExtraXmlInformation(element);

    // A category is written as its element whatever its flags; properties
    // before the first category property go onto the object's element.
    wxXmlNode* categoryElement = nullptr;
    for (bxProperty* property : *m_PropertyList)
    {
        if (property->IsCategory())
        {
            categoryElement = new wxXmlNode(wxXML_ELEMENT_NODE, property->m_XmlName);
            element->AddChild(categoryElement);
            continue;
        }
        if (property->m_Flags & bxPROPERTY_NO_XML)
            continue;
        const bool onObject = property->GetCategory().empty() || !categoryElement;
        property->SaveToXml(onObject ? element : categoryElement);
    }
}

void bxObjectWithProperties::SaveExtraXmlInformation(wxXmlNode*) {}

void bxObjectWithProperties::LoadFromXml(wxXmlNode* element)
{
    wxCHECK_RET(element, "LoadFromXml needs the object's element");
    // Values go through each kind's SetValueFromVariant, so a file gets the
    // same limits, cutting and uniqueness search as a user edit.
    for (bxProperty* property : *m_PropertyList)
    {
        if (property->IsCategory() || (property->m_Flags & bxPROPERTY_NO_XML))
            continue;
        if (property->GetCategory().empty())
            property->HandleXmlNode(element);
        else if (HasChildNamed(element, bxProperty::ToXmlName(property->GetCategory())))
            property->LoadFromXml(element);
    }
    LoadExtraXmlInformation(element);
}

void bxObjectWithProperties::LoadExtraXmlInformation(wxXmlNode*) {}

wxString bxObjectWithProperties::GetPropertyColumnStringByName(const wxString& name)
{
    bxProperty* property = FindByKey(name);
    return property ? property->GetColumnString() : wxString();
}

void bxObjectWithProperties::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    item.SetText(GetPropertyColumnStringByName(name));
    item.SetMask(item.GetMask() | wxLIST_MASK_TEXT);
}

void bxObjectWithProperties::Select(bool select, bool notify, int)
{
    if (select == m_Selected)
        return;
    m_Selected = select;
    const bxObjectWatch alive(this);
    if (notify)
        Notify(select ? bxEVT_OBJECT_SELECTED : bxEVT_OBJECT_DESELECTED, nullptr, -1, wxString());
    // A handler may have deleted this object; a grid destroyed before this
    // object is not called.
    if (!alive.IsAlive() || !bxPropertyGrid::IsLive(m_PropertyGrid))
        return;
    if (select)
        m_PropertyGrid->AddToPropertyGrid(this);
    else
        m_PropertyGrid->RemoveFromPropertyGrid(this, true);
}

void bxObjectWithProperties::AppendContextMenu(wxMenu*) {}

void bxObjectWithProperties::OnContextResult(wxCommandEvent&, wxWindow*) {}

void bxObjectWithProperties::GetNewChoices(bxProperty*, wxPGChoices*) {}

void bxObjectWithProperties::PropertyChanged(const wxString&) {}

void bxObjectWithProperties::HandleTimer(int) {}

void bxObjectWithProperties::MoveItem(bool) {}

void bxObjectWithProperties::Notify(int eventType, void* clientData, int value, wxString text)
{
    if (eventType == bxEVT_OBJECT_CHANGED)
    {
        m_ChangedBy = clientData;
        m_ObjectChanged = true;
    }
    bxObjectWithReference::Notify(eventType, clientData, value, text);
}

void bxObjectWithProperties::AddProperty(bxProperty* property)
{
    if (property->IsCategory())
        m_CurrentCategory = Underscored(property->GetLabel());
    else
        property->SetName(m_CurrentCategory + property->GetLabel());
    property->SetCategory(m_CurrentCategory);

    for (bxProperty* existing : *m_PropertyList)
    {
        if (existing->GetName() == property->GetName())
        {
            m_PropertyList->DeleteObject(existing);
            break;
        }
    }
    m_PropertyList->Append(property);
}

void bxObjectWithProperties::RemoveProperty(bxProperty* property)
{
    for (bxProperty* existing : *m_PropertyList)
    {
        if (existing->GetName() == property->GetName())
        {
            m_PropertyList->DeleteObject(existing);
            return;
        }
    }
}

bxProperty* bxObjectWithProperties::FindByKey(const wxString& name)
{
    // Filters and sorting ask this for every object: a name without "." is
    // looked up as it is, without a copy.
    const size_t dot = name.find('.');
    if (dot == wxString::npos)
        return FindByOwnName(name);
    return FindByOwnName(name.substr(0, dot));
}

// Lookups compare m_Name in place: GetName() returns a copy, and a copy per
// property compared dominated showing many objects in the grid.
bxProperty* bxObjectWithProperties::FindByOwnName(const wxString& name)
{
    for (bxProperty* property : *m_PropertyList)
        if (property->m_Name == name)
            return property;
    return nullptr;
}

bxProperty* bxObjectWithProperties::FindPropertyByName(const wxString& name)
{
    // A composite also answers to its child names ("Position.X").
    for (bxProperty* property : *m_PropertyList)
    {
        if (property->m_Name == name)
            return property;
        if (property->m_IsMulti && static_cast<bxMultiProperty*>(property)->HasLabel(name))
            return property;
    }
    return nullptr;
}

bxProperty* bxObjectWithProperties::FindPropertyByLabel(const wxString& label)
{
    for (bxProperty* property : *m_PropertyList)
        if (property->GetLabel() == label)
            return property;
    return nullptr;
}

bxProperty* bxObjectWithProperties::GetProperty(int position)
{
    wxCHECK_MSG(position >= 0 && position < static_cast<int>(m_PropertyList->GetCount()), nullptr,
                "property position out of range");
    return m_PropertyList->Item(position)->GetData();
}

bxPropertyList* bxObjectWithProperties::GetPropertyList(bxPropertyList* list)
{
    if (!list)
        return m_PropertyList.get();
    list->Clear();
    for (bxProperty* property : *m_PropertyList)
        list->Append(property);
    return list;
}

bxPropertyList* bxObjectWithProperties::GetPropertiesWithColumn(bxPropertyList* list)
{
    list->Clear();
    for (bxProperty* property : *m_PropertyList)
        if (property->m_Flags & bxPROPERTY_COLUMN)
            list->Append(property);
    return list;
}

wxArrayString bxObjectWithProperties::GetPropertiesForCategory(const wxString& category)
{
    wxArrayString names;
    for (bxProperty* property : *m_PropertyList)
        if (property->GetCategory() == category && !property->IsCategory())
            names.Add(property->GetName());
    return names;
}

wxString bxObjectWithProperties::GetPropertyStringByName(const wxString& name)
{
    bxProperty* property = FindByKey(name);
    return property ? property->GetValueString(nullptr) : wxString();
}

wxString bxObjectWithProperties::GetPropertyStringByLabel(const wxString& label)
{
    bxProperty* property = FindPropertyByLabel(label);
    return property ? property->GetValueString(nullptr) : wxString();
}

void bxObjectWithProperties::SetObjectName(const wxString& name)
{
    // The name of its element, in the form a file can hold (spaces made "_").
    m_ObjectName = name.empty() ? wxString() : bxProperty::ToXmlName(name);
}

void bxObjectWithProperties::SetObjectChanged(void* changedBy, bool changed)
{
    m_ChangedBy = changedBy;
    m_ObjectChanged = changed;
}

bxProperty* bxObjectWithProperties::ObjectHasChangedProperty(const wxString& name)
{
    bxProperty* property = FindPropertyByName(name);
    return property && property->m_Changed ? property : nullptr;
}
