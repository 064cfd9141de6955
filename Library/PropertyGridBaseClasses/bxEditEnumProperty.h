#pragma once

#include "bxChoiceProperty.h"

class bxObjectWithProperties;

// A list of suggested values that also accepts any number typed within
// [m_Min, m_Max]. m_Index is -1 while the value is a typed number; m_Text then
// holds that number as typed. An out-of-range number is refused with a
// message box and leaves the value as it was.
class bxEditEnumProperty : public bxChoiceProperty
{
public:
    bxEditEnumProperty();
    bxEditEnumProperty(bxObjectWithProperties* owner, const wxString& label, wxPGChoices choices,
                       const wxString& name, int flags, int index);
    // Selects the choice at `index`, which must be a valid position; m_Changed
    // untouched. Returns this, ready for AddProperty.
    bxEditEnumProperty* Init(bxObjectWithProperties* owner, const wxString& label,
                             wxPGChoices choices, const wxString& name, int flags, int index);

    // Out of range: the message box "Please fill in a value between %d and %d",
    // nothing changes. Otherwise the matching choice, or a typed number.
    void SetValue(int value);
    void SetValue(const wxString& text);
    wxString GetValue() const { return m_Text; }
    // Position of the first choice with this value, or -1.
    int CheckChoiceArray(int value);
    void SetMinAndMax(int min, int max);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // The typed text for a typed number, else the chosen choice's value.
    void SaveToXml(wxXmlNode* node) override;
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override;
    void SetValueFromVariant(wxVariant value, int index) override;
    void InvalidateCheck(wxPGProperty* row) override;
    wxString GetValueString(wxPGProperty* row) override;
    int CompareWith(bxProperty* other) override;
    wxVariant GetValueAsVariant() override;

    int m_Min = -2147483647 - 1;
    int m_Max = 2147483647;

private:
    // `format` is already translated; it takes m_Min and m_Max.
    void ShowRangeMessage(const wxString& format) const;

    wxDECLARE_DYNAMIC_CLASS(bxEditEnumProperty);
};
