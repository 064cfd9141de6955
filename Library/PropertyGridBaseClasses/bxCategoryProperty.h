#pragma once

#include "bxProperty.h"

class bxObjectWithProperties;

// A heading without a value. In an object it starts a group (the properties
// added after it take its label, spaces made "_", as their category); in XML
// it becomes an element; in the grid a category row. Its name is its label.
class bxCategoryProperty : public bxProperty
{
public:
    bxCategoryProperty();
    bxCategoryProperty(bxObjectWithProperties* owner, const wxString& label);
    bxCategoryProperty* Init(bxObjectWithProperties* owner, const wxString& label);

    bool IsCategory() override;
    // A wxPropertyCategory row, collapsed unless m_Expanded.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    void SetExpanded(bool expanded) override;

    // A category carries no value: these do nothing.
    void SaveToXml(wxXmlNode* node) override;
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override;
    void SetValueFromVariant(wxVariant value, int index) override;
    void InvalidateCheck(wxPGProperty* row) override;
    wxString GetValueString(wxPGProperty* row) override;
    int CompareWith(bxProperty* other) override;
    wxVariant GetValueAsVariant() override;

private:
    wxDECLARE_DYNAMIC_CLASS(bxCategoryProperty);
};
