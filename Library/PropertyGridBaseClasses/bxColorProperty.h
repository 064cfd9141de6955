#pragma once

#include "bxProperty.h"

#include <wx/colour.h>

class bxObjectWithProperties;

// A colour with alpha (each channel 0 to 255). Its text, used by lists,
// copying and XML, is "(r,g,b)" followed directly by "Alpha: a" when alpha is
// not 255. The grid row is the toolkit's colour row with an alpha channel.
// Colours are not ordered (CompareWith is always 0), and no setter sets
// m_Changed.
class bxColorProperty : public bxProperty
{
public:
    bxColorProperty();
    bxColorProperty(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                    int flags, const wxColour& value);
    // Sets owner, label, name, flags and the colour; returns this, ready for
    // AddProperty.
    bxColorProperty* Init(bxObjectWithProperties* owner, const wxString& label,
                          const wxString& name, int flags, const wxColour& value);

    void SetValue(const wxColour& value) { m_Value = value; }
    wxColour GetValue() const { return m_Value; }

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    void SaveToXml(wxXmlNode* node) override;
    bool UpdatePropertyValue(wxPGProperty* row, bxProperty* previous) override;
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* data) override;
    void DeleteUndoProperty(void* data) override;
    // Reads the text form; a text without exactly three components inside
    // "(...)" changes nothing.
    void SetValueFromVariant(wxVariant value, int index) override;
    void InvalidateCheck(wxPGProperty* row) override;
    wxString GetValueString(wxPGProperty* row) override;
    int CompareWith(bxProperty* other) override;
    // 0xRRGGBB; alpha is left out.
    int GetAcnValue() override;
    // Null: a colour has no plain variant form.
    wxVariant GetValueAsVariant() override;

    wxColour m_Value{255, 255, 255, 255};

private:
    wxDECLARE_DYNAMIC_CLASS(bxColorProperty);
};
