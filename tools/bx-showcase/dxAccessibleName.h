#pragma once

#include <wx/string.h>

class wxWindow;

// Gives a window the name under which screen readers find it (and the
// end-to-end tests, through AT-SPI). GTK names a control after its label,
// but the toolkit's custom-drawn windows, such as the list and the property
// grid, and fields without a label of their own have no name.
void dxSetAccessibleName(wxWindow* window, const wxString& name);
