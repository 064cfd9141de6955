#pragma once

#include "bxProperty.h"

class bxObjectWithProperties;
class bxPool;

// A single-precision value without limits. Text form "%.2f"; XML "%f".
class bxFloatProperty : public bxProperty
{
public:
    bxFloatProperty();
    bxFloatProperty(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                    int flags, float value);
    // Sets owner, label, name, flags and the value as given (m_Changed
    // untouched); returns this, ready for AddProperty.
    bxFloatProperty* Init(bxObjectWithProperties* owner, const wxString& label,
                          const wxString& name, int flags, float value);
    bxFloatProperty& operator=(const bxFloatProperty& other);

    // Sets m_Changed when the value differs; a NaN always counts as different.
    void SetValue(float value);
    float GetValue() const { return m_Value; }
    void SetPool(bxPool* pool);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    void SaveToXml(wxXmlNode* node) override;
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override;
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* data) override;
    void DeleteUndoProperty(void* data) override;
    void SetValueFromVariant(wxVariant value, int index) override;
    void InvalidateCheck(wxPGProperty* row) override;
    wxString GetValueString(wxPGProperty* row) override;
    int CompareWith(bxProperty* other) override;
    int GetAcnValue() override;
    wxVariant GetValueAsVariant() override;

    float m_Value = 0;
    bxPool* m_Pool = nullptr; // stored for the pool's sake; read by nothing here

private:
    wxDECLARE_DYNAMIC_CLASS(bxFloatProperty);
};
