/*
 * Sets up the float composite; reading, showing and saving its numbers all come from the shared
 * composite template.
 */
#include "bxMultiFloatProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(bxMultiFloatProperty, bxObject);

bxMultiFloatProperty::bxMultiFloatProperty()
{
    // No child labels, so m_Values stays empty and every index check fails until Init.
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
}

bxMultiFloatProperty::bxMultiFloatProperty(bxObjectWithProperties* owner, const wxString& label,
                                           const wxArrayString& childLabels, int flags)
{
    InitNumbers(owner, label, childLabels, flags);
}

bxMultiFloatProperty* bxMultiFloatProperty::Init(bxObjectWithProperties* owner,
                                                 const wxString& label,
                                                 const wxArrayString& childLabels, int flags)
{
    // A second Init replaces the child labels and resets every number to 0.
    InitNumbers(owner, label, childLabels, flags);
    return this;
}
