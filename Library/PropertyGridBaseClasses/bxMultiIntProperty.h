#pragma once

#include "bxMultiNumberProperty.h"

// A composite of int numbers: entered numbers are truncated towards zero
// (within int's range), texts use "%d".
class bxMultiIntProperty : public bxMultiNumberProperty<int>
{
public:
    bxMultiIntProperty();
    // One number (0) per child label; the name equals the label.
    bxMultiIntProperty(bxObjectWithProperties* owner, const wxString& label,
                       const wxArrayString& childLabels, int flags);
    // What the full constructor does, for a default-constructed property.
    bxMultiIntProperty* Init(bxObjectWithProperties* owner, const wxString& label,
                             const wxArrayString& childLabels, int flags);

private:
    wxDECLARE_DYNAMIC_CLASS(bxMultiIntProperty);
};
