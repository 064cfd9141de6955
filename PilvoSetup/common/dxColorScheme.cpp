/*
 * Hands out the wizard's fixed look: RGBA colours, a bold sans-serif font and bitmaps built from
 * XPM data. The two setters apply the background or foreground colour to a given window, and each
 * call builds a new object.
 */
#include "dxColorScheme.h"

#include "dxImages.h"

#include <wx/window.h>

wxColour dxColorScheme::GetBackgroundColor()
{
    return wxColour(30, 30, 30, 255);
}

wxColour dxColorScheme::GetForegroundColor()
{
    return wxColour(150, 150, 150, 255);
}

wxColour dxColorScheme::GetTextColor()
{
    // Same grey as the foreground, so plain text and controls match.
    return wxColour(150, 150, 150, 255);
}

wxColour dxColorScheme::GetWarningColor()
{
    return wxColour(240, 150, 60, 255);
}

wxColour dxColorScheme::GetORVColor()
{
    return wxColour(80, 70, 180, 255);
}

void dxColorScheme::SetBackgroundColor(wxWindow* window)
{
    window->SetBackgroundColour(GetBackgroundColor());
}

void dxColorScheme::SetForegroundColor(wxWindow* window)
{
    window->SetForegroundColour(GetForegroundColor());
}

wxFont dxColorScheme::GetFont(int size)
{
    // Any size other than -1 passes through unchanged.
    return wxFont(size == -1 ? 10 : size, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                  false, wxEmptyString, wxFONTENCODING_DEFAULT);
}

wxBitmap dxColorScheme::GetIcon()
{
    return wxBitmap(ORVIcon_xpm);
}

wxBitmap dxColorScheme::GetLogo218()
{
    return wxBitmap(ORVLogo218_xpm);
}
