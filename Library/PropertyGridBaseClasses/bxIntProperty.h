#pragma once

#include "bxIntegerProperty.h"

// A signed 32-bit value with limits that wrap around (default: the whole
// range). The grid row is a wxIntProperty with a spin control.
class bxIntProperty : public bxIntegerProperty<int>
{
public:
    bxIntProperty();
    bxIntProperty(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                  int flags, int value);
    // Sets owner, label, name, flags and the value as given (no limit check,
    // m_Changed untouched); returns this, ready for AddProperty.
    bxIntProperty* Init(bxObjectWithProperties* owner, const wxString& label, const wxString& name,
                        int flags, int value);
    bxIntProperty& operator=(const bxIntProperty& other);

    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;

private:
    wxDECLARE_DYNAMIC_CLASS(bxIntProperty);
};
