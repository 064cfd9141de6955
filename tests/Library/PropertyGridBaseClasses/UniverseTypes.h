#pragma once

#include <wx/propgrid/property.h>

// The device object's universe types, as a choice list for the tests of the
// choice kinds and of objects that hold them.
inline wxPGChoices UniverseTypes()
{
    wxPGChoices choices;
    choices.Add("ArtNet", 0);
    choices.Add("sACN", 1);
    choices.Add("Shownet", 2);
    return choices;
}
