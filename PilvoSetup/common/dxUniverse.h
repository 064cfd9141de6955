#pragma once

#include <cstdint>
#include <optional>

// Values of the "Universe Type" property. Their order is the property's and
// not the order of the bands in the universe number (see dxUniverse).
enum
{
    dxUNIVERSE_ARTNET = 0,
    dxUNIVERSE_SACN = 1,
    dxUNIVERSE_SHOWNET = 2,
};

// A port's universe type and universe ID, and the one 16-bit universe number
// that carries both in the settings record: a base per type plus the ID.
//
//   type      base   band of the number   IDs allowed here
//   Shownet    256   256 to 511           0 to 127
//   Art-Net    512   512 to 767           0 to 255 (Sub-Net in bits 7-4, universe in bits 3-0)
//   sACN       768   768 to 65535         1 to 63999 (the universes of E1.31)
//   none             0 to 255             -
//
// An ID beyond its band would be encoded into another band (Art-Net 300 gives
// 812, which reads back as sACN 44) or wrap past 16 bits, so an ID is always
// corrected with CorrectID before it is encoded. The port page applies the
// same correction to what it shows, so the page and the record always agree.
class dxUniverse
{
public:
    static constexpr unsigned int SHOWNET_BASE = 0x100;
    static constexpr unsigned int ARTNET_BASE = 0x200;
    static constexpr unsigned int SACN_BASE = 0x300;

    static constexpr unsigned int SHOWNET_MAX_ID = 127;
    static constexpr unsigned int ARTNET_MAX_ID = 255;
    static constexpr unsigned int SACN_MIN_ID = 1;
    static constexpr unsigned int SACN_MAX_ID = 63999;

    // True for the three type values above.
    static bool IsType(int type);
    // The lowest and highest ID the type allows; 0 for a value that is no type.
    static unsigned int GetMinID(int type);
    static unsigned int GetMaxID(int type);

    // The ID as the type allows it: an ID outside the type's range becomes
    // the type's lowest ID (0 for Art-Net and Shownet, 1 for sACN); an ID in
    // range, or any ID of a value that is no type, stays as it is.
    static unsigned int CorrectID(int type, unsigned int id);

    // The universe number of the type and the ID; none when the type value is
    // no type or the ID is outside the type's range (correct it first).
    static std::optional<std::uint16_t> Encode(int type, unsigned int id);

    // Splits a universe number into type and ID, taking the highest band whose
    // base the number reaches: every number from 768 up is sACN, even one whose
    // ID is above SACN_MAX_ID. A number below 256 names no type: returns false
    // and leaves type and id as they are.
    static bool Decode(std::uint16_t number, int& type, unsigned int& id);
};
