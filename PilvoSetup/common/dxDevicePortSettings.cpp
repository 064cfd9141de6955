/*
 * Converts one port's 8-byte block to and from its members: the two direction bytes as they are,
 * and three little-endian 16-bit values at offsets 2, 4 and 6.
 */
#include "dxDevicePortSettings.h"

#include "dxLittleEndian.h"

void dxDevicePortSettings::Decode(const unsigned char* bytes)
{
    Direction = bytes[0];
    DirectionCopy = bytes[1];
    Universe = dxGetUInt16LE(bytes + 2);
    Reserved1 = dxGetUInt16LE(bytes + 4);
    Reserved2 = dxGetUInt16LE(bytes + 6);
}

void dxDevicePortSettings::Encode(unsigned char* bytes) const
{
    bytes[0] = Direction;
    bytes[1] = DirectionCopy;
    dxPutUInt16LE(bytes + 2, Universe);
    dxPutUInt16LE(bytes + 4, Reserved1);
    dxPutUInt16LE(bytes + 6, Reserved2);
}
