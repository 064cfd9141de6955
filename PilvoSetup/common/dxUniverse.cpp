/*
 * Checks, corrects and packs a port's universe type and ID into one 16-bit number, and splits that
 * number again; Encode relies on CorrectID to refuse IDs outside their band.
 */
#include "dxUniverse.h"

bool dxUniverse::IsType(int type)
{
    return type == dxUNIVERSE_ARTNET || type == dxUNIVERSE_SACN || type == dxUNIVERSE_SHOWNET;
}

unsigned int dxUniverse::GetMinID(int type)
{
    return type == dxUNIVERSE_SACN ? SACN_MIN_ID : 0;
}

unsigned int dxUniverse::GetMaxID(int type)
{
    switch (type)
    {
    case dxUNIVERSE_ARTNET:
        return ARTNET_MAX_ID;
    case dxUNIVERSE_SACN:
        return SACN_MAX_ID;
    case dxUNIVERSE_SHOWNET:
        return SHOWNET_MAX_ID;
    default:
        return 0;
    }
}

unsigned int dxUniverse::CorrectID(int type, unsigned int id)
{
    if (!IsType(type))
        return id;
    // For example, Art-Net 300 is above 255 and becomes 0, and sACN 0 is below 1 and becomes 1.
    if (id < GetMinID(type) || id > GetMaxID(type))
        return GetMinID(type);
    return id;
}

std::optional<std::uint16_t> dxUniverse::Encode(int type, unsigned int id)
{
    // CorrectID changes only an out-of-range ID, so any difference means the ID cannot be encoded.
    if (!IsType(type) || CorrectID(type, id) != id)
        return std::nullopt;
    unsigned int base = SACN_BASE;
    if (type == dxUNIVERSE_ARTNET)
        base = ARTNET_BASE;
    else if (type == dxUNIVERSE_SHOWNET)
        base = SHOWNET_BASE;
    return static_cast<std::uint16_t>(base + id);
}

bool dxUniverse::Decode(std::uint16_t number, int& type, unsigned int& id)
{
    // Bands are tested from the highest base down, so every number from 768 up is sACN; for
    // example, 530 gives Art-Net 18.
    if (number >= SACN_BASE)
    {
        type = dxUNIVERSE_SACN;
        id = number - SACN_BASE;
    }
    else if (number >= ARTNET_BASE)
    {
        type = dxUNIVERSE_ARTNET;
        id = number - ARTNET_BASE;
    }
    else if (number >= SHOWNET_BASE)
    {
        type = dxUNIVERSE_SHOWNET;
        id = number - SHOWNET_BASE;
    }
    else
        return false;
    return true;
}
