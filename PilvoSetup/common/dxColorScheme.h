#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

class wxWindow;

// The wizard's colours, fonts and pictures, from one place so that every page looks
// alike: light grey bold text on a dark grey background. Static only.
class dxColorScheme
{
public:
    static wxColour GetBackgroundColor();
    static wxColour GetForegroundColor();
    static wxColour GetTextColor();
    static wxColour GetORVColor();
    // Texts that say an entry was refused or an action did not happen: a
    // warm orange that stands out on the dark background.
    static wxColour GetWarningColor();
    static void SetBackgroundColor(wxWindow* window);
    static void SetForegroundColor(wxWindow* window);
    // Bold sans-serif of `size` points; -1 means 10.
    static wxFont GetFont(int size);
    // The maker's icon, 32 x 32 with a transparent background (ORVIcon_xpm).
    // A bitmap rather than a wxIcon: it serves a static bitmap as well, and
    // wxIcon converts from it where a window icon is wanted.
    static wxBitmap GetIcon();
    // The maker's logo, 218 x 218 on the page colour (ORVLogo218_xpm).
    static wxBitmap GetLogo218();

private:
    dxColorScheme() = delete;
};
