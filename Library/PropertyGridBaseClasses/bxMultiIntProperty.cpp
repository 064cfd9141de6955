/*
 * Sets up the int composite; truncation, text forms and XML handling come from the shared
 * composite template.
 */
#include "bxMultiIntProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(bxMultiIntProperty, bxObject);

bxMultiIntProperty::bxMultiIntProperty()
{
    // Without child labels no index is valid until Init is called.
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
}

bxMultiIntProperty::bxMultiIntProperty(bxObjectWithProperties* owner, const wxString& label,
                                       const wxArrayString& childLabels, int flags)
{
    InitNumbers(owner, label, childLabels, flags);
}

bxMultiIntProperty* bxMultiIntProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                             const wxArrayString& childLabels, int flags)
{
    InitNumbers(owner, label, childLabels, flags);
    // Returning this lets the call go straight into AddProperty.
    return this;
}
