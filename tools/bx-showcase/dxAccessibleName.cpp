/*
 * Gives a window's native GTK widget an accessible name, when it has one.
 */
#include "dxAccessibleName.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void dxSetAccessibleName(wxWindow* window, const wxString& name)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(window->GetHandle()))
        atk_object_set_name(accessible, name.utf8_str());
}
