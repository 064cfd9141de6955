/*
 * Registers the property grid's additional editors once, on the first call.
 */
#include "bxGridEditors.h"

#include <wx/propgrid/propgrid.h>

void bxEnsureGridEditors()
{
    static const bool registered = []
    {
        wxPropertyGrid::RegisterAdditionalEditors();
        return true;
    }();
    (void)registered;
}
