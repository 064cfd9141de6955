#pragma once

#include "bxChoiceProperty.h"

class bxObjectWithProperties;

// One choice out of a list of labelled integer values. The owner may refill
// the list through its GetNewChoices hook before the list is shown or a value
// is taken from a variant.
class bxEnumProperty : public bxChoiceProperty
{
public:
    bxEnumProperty();
    bxEnumProperty(bxObjectWithProperties* owner, const wxString& label, wxPGChoices choices,
                   const wxString& name, int flags, int index);
    // Selects the choice at `index`, which must be a valid position; m_Changed
    // untouched. Returns this, ready for AddProperty.
    bxEnumProperty* Init(bxObjectWithProperties* owner, const wxString& label, wxPGChoices choices,
                         const wxString& name, int flags, int index);

    // `value` is both the new value and the position of its label; outside
    // the list nothing changes. m_Index is left as it was.
    void SetValue(int value);
    int GetValue() const { return m_Value; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    void SaveToXml(wxXmlNode* node) override;
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override;
    // Selects the choice whose value is the variant's number; a value that no
    // choice has selects the first choice. A null variant changes nothing.
    void SetValueFromVariant(wxVariant value, int index) override;
    void InvalidateCheck(wxPGProperty* row) override;
    wxString GetValueString(wxPGProperty* row) override;
    wxString GetColumnString() override;
    int CompareWith(bxProperty* other) override;
    wxVariant GetValueAsVariant() override;

private:
    wxDECLARE_DYNAMIC_CLASS(bxEnumProperty);
};
