#pragma once

#include "bxProperty.h"

class bxObjectWithProperties;

// A text value, optionally limited to m_MaxStringLength characters: longer
// texts are cut to their first characters. A negative maximum never cuts.
class bxStringProperty : public bxProperty
{
public:
    bxStringProperty();
    bxStringProperty(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                     int flags, const wxString& value);
    // Sets owner, label, name, flags and the text as given (not cut, m_Changed
    // untouched); returns this, ready for AddProperty.
    bxStringProperty* Init(bxObjectWithProperties* owner, const wxString& label,
                           const wxString& name, int flags, const wxString& value);
    bxStringProperty& operator=(const bxStringProperty& other);

    // Sets m_Changed when the text differs from the current one (compared
    // before cutting), then stores it cut to the maximum length.
    void SetValue(const wxString& value);
    wxString GetValue() const { return m_Value; }
    // Stores the maximum and cuts the current text at once, without setting
    // m_Changed.
    void SetMaxStringLength(int length);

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
    wxVariant GetValueAsVariant() override;

    wxString m_Value;
    int m_MaxStringLength = -1;

private:
    wxString Cut(const wxString& text) const;

    wxDECLARE_DYNAMIC_CLASS(bxStringProperty);
};
