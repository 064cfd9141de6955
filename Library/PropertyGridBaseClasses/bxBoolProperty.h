#pragma once

#include "bxProperty.h"

class bxObjectWithProperties;

// A boolean value. Its text is "yes"/"no", its column text "Yes"/"No", its XML
// text "True"/"False"; from text it is true exactly for "True" and "yes"
// (case-sensitive), so both the XML and the copy form read back.
class bxBoolProperty : public bxProperty
{
public:
    bxBoolProperty();
    bxBoolProperty(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                   int flags, bool value);
    // Sets owner, label, name, flags and the value (m_Changed untouched);
    // returns this, ready for AddProperty.
    bxBoolProperty* Init(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                         int flags, bool value);
    bxBoolProperty& operator=(const bxBoolProperty& other);

    void SetValue(bool value);
    bool GetValue() const { return m_Value; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    void SaveToXml(wxXmlNode* node) override;
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override;
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* data) override;
    void DeleteUndoProperty(void* data) override;
    void SetValueFromVariant(wxVariant value, int index) override;
    void InvalidateCheck(wxPGProperty* row) override;
    wxString GetValueString(wxPGProperty* row) override;
    wxString GetColumnString() override;
    int CompareWith(bxProperty* other) override;
    int GetAcnValue() override;
    wxVariant GetValueAsVariant() override;

    bool m_Value = false;

private:
    wxDECLARE_DYNAMIC_CLASS(bxBoolProperty);
};
