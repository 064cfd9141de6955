#pragma once

#include <cstddef>
#include <cstdint>

// The 8-byte block of one port in the settings record (see dxDeviceSettings):
//
//   offset  size  field
//   0       1     Direction       1 input, 2 output
//   1       1     DirectionCopy   written with the same value as Direction
//   2       2     Universe        universe type and ID in one number (dxUniverse)
//   4       2     Reserved1
//   6       2     Reserved2
class dxDevicePortSettings
{
public:
    static constexpr std::size_t SIZE = 8;
    static constexpr std::uint8_t DIRECTION_INPUT = 1;
    static constexpr std::uint8_t DIRECTION_OUTPUT = 2;

    // Reads and writes SIZE bytes at bytes.
    void Decode(const unsigned char* bytes);
    void Encode(unsigned char* bytes) const;

    std::uint8_t Direction = 0;
    std::uint8_t DirectionCopy = 0;
    std::uint16_t Universe = 0;
    std::uint16_t Reserved1 = 0;
    std::uint16_t Reserved2 = 0;
};
