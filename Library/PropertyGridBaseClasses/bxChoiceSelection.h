#pragma once

#include <wx/propgrid/property.h>
#include <wx/string.h>

class bxObjectWithProperties;
class bxProperty;
class wxObject;

// The selection state that both choice kinds keep (value, position, text), as
// saved for undo, plus the steps they share around their choice list.
struct bxChoiceSelection
{
    int value;
    int index;
    wxString text;

    bool operator==(const bxChoiceSelection& other) const
    {
        return value == other.value && index == other.index && text == other.text;
    }

    // The selection of the choice at `index`. A position outside the list is a
    // programming error: it asserts and selects nothing (value 0, empty text).
    static bxChoiceSelection AtPosition(const wxPGChoices& choices, int index);

    // Lets the owning object refill the list before it is used; a property
    // without an owner skips it.
    static void RefreshChoices(wxObject* owner, bxProperty* property, wxPGChoices* choices);
};
