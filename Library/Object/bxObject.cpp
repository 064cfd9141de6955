/*
 * Registers bxObject's run-time class information and the code behind the typed bxObjectList.
 */
#include "bxObject.h"

#include <wx/listimpl.cpp>

wxIMPLEMENT_DYNAMIC_CLASS(bxObject, wxObject);

WX_DEFINE_LIST(bxObjectList);
