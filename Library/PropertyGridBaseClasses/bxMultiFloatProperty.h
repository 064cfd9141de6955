#pragma once

#include "bxMultiNumberProperty.h"

// A composite of float numbers: entered numbers are rounded to the nearest
// float, texts use "%.2f" on screen and "%f" in values and XML.
class bxMultiFloatProperty : public bxMultiNumberProperty<float>
{
public:
    bxMultiFloatProperty();
    // One number (0) per child label; the name equals the label.
    bxMultiFloatProperty(bxObjectWithProperties* owner, const wxString& label,
                         const wxArrayString& childLabels, int flags);
    // What the full constructor does, for a default-constructed property.
    bxMultiFloatProperty* Init(bxObjectWithProperties* owner, const wxString& label,
                               const wxArrayString& childLabels, int flags);

private:
    wxDECLARE_DYNAMIC_CLASS(bxMultiFloatProperty);
};
