#include "dxPortSummary.h"

#include "dxUniverse.h"

#include <wx/intl.h>

wxString dxPortSummary::Text(bool input, int type, unsigned int id)
{
    wxString universe;
    switch (type)
    {
    case dxUNIVERSE_SHOWNET:
        universe = wxString::Format(_("Strand Shownet Universe %u"), id);
        break;
    case dxUNIVERSE_SACN:
        universe = wxString::Format(_("sACN Universe %u"), id);
        break;
    case dxUNIVERSE_ARTNET:
        // Counted from 1 for the user; the digits are the stored Sub-Net and
        // universe nibbles.
        universe =
            wxString::Format(_("Art-Net Universe %u (%X-%X)"), id + 1, id >> 4 & 0xF, id & 0xF);
        break;
    default:
        return wxString();
    }
    return (input ? _("Input ") : _("Output ")) + universe;
}
