/*
 * Implements the heading kind, which has no value. The constructors set the label and mark the
 * heading expanded, and AddPropertyToPropertyGrid builds a category row in that state. Every value
 * hook does nothing or returns an empty or zero result.
 */
#include "bxCategoryProperty.h"

#include "bxObjectWithProperties.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxCategoryProperty, bxObject);

// Categories start expanded, unlike the base's expanded flag, which only a
// category acts on.
bxCategoryProperty::bxCategoryProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
    m_Expanded = true;
}

bxCategoryProperty::bxCategoryProperty(bxObjectWithProperties* owner, const wxString& label)
{
    // Init does not touch m_Expanded, so the constructor sets it afterwards.
    Init(owner, label);
    m_Expanded = true;
}

bxCategoryProperty* bxCategoryProperty::Init(bxObjectWithProperties* owner, const wxString& label)
{
    // The name is always the label marker, so a category is known by its label.
    Set(owner, label, wxPG_LABEL_STRING, 0);
    return this;
}

bool bxCategoryProperty::IsCategory()
{
    return true;
}

wxPGProperty* bxCategoryProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    auto* row = new wxPropertyCategory(m_Label);
    if (grid)
        grid->Append(row);
    // The stored state is applied to the row whether or not it was appended to a grid.
    row->SetExpanded(m_Expanded);
    return row;
}

void bxCategoryProperty::SetExpanded(bool expanded)
{
    m_Expanded = expanded;
}

void bxCategoryProperty::SaveToXml(wxXmlNode*) {}

bool bxCategoryProperty::UpdatePropertyValue(wxPGProperty*, bxProperty*)
{
    return false;
}

void bxCategoryProperty::SetValueFromVariant(wxVariant, int) {}

void bxCategoryProperty::InvalidateCheck(wxPGProperty*) {}

wxString bxCategoryProperty::GetValueString(wxPGProperty*)
{
    return wxString();
}

int bxCategoryProperty::CompareWith(bxProperty*)
{
    // All categories compare equal, so sorting leaves their order to the caller.
    return 0;
}

wxVariant bxCategoryProperty::GetValueAsVariant()
{
    return wxVariant();
}
