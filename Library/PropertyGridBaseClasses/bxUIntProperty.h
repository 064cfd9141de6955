#pragma once

#include "bxIntegerProperty.h"

// An unsigned 32-bit value with limits that wrap around (default 0 to
// 4294967295). The grid row is a wxUIntProperty in base m_Base, with a spin
// control in base 10; limits are applied when the edit comes back.
class bxUIntProperty : public bxIntegerProperty<unsigned int>
{
public:
    bxUIntProperty();
    bxUIntProperty(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                   int flags, unsigned int value);
    // Sets owner, label, name, flags and the value as given (no limit check,
    // m_Changed untouched); returns this, ready for AddProperty.
    bxUIntProperty* Init(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                         int flags, unsigned int value);
    bxUIntProperty& operator=(const bxUIntProperty& other);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // The value in upper-case hexadecimal, at least two digits.
    wxString GetHexString(wxPGProperty* row);

    int m_Base = 10; // number base of the grid row; nothing changes it

private:
    wxDECLARE_DYNAMIC_CLASS(bxUIntProperty);
};
