/*
 * Builds the member functions of the object list type the header declares.
 */
#include "bxObjectWithPropertiesPool.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(bxObjectWithPropertiesPool);
