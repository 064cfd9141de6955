#pragma once

#include <wx/string.h>

// The one-line summary of a port that the port page shows and pilvo-cli
// prints, for example "Output Art-Net Universe 19 (1-2)". One function, so
// the wizard and the command line always say the same.
class dxPortSummary
{
public:
    // `input` is the port's mode; `type` a universe type value (dxUniverse).
    // Empty for a type value that is no type.
    static wxString Text(bool input, int type, unsigned int id);
};
