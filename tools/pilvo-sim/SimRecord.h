#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The Pilvo's 60-byte settings record, which the device answers as feature
// report 0. The simulator only builds its starting records and reads the
// serial number back for the USB serial string; whatever a program writes is
// kept byte for byte. All fields are little-endian:
//   0 IPAddress u32, 4 SubnetMask u32, 8 Reserved1 u32, 12 Flags u32,
//   16 LEDAddress u16, 18 Name 18 bytes ASCII zero-padded, 36 MACAddress 6 bytes,
//   42 SerialNumber u16, 44 Port1 8 bytes, 52 Port2 8 bytes.
// A port block is Direction u8 (1 input, 2 output), DirectionCopy u8,
// Universe u16 (type base 0x100 Shownet, 0x200 Art-Net, 0x300 sACN, plus the
// universe ID) and two reserved u16.
class SimRecord
{
public:
    static constexpr size_t kSize = 60;

    // A plausible device: name "Pilvo", IP 2.0.0.10/255.0.0.0, remote control
    // and DHCP server on, status LED, port 1 output on Art-Net 0, port 2 input
    // on Art-Net 1. The MAC address and serial number depend on `index`, so
    // that simulated devices can be told apart.
    static std::vector<uint8_t> Default(int index);

    static uint16_t SerialNumber(const std::vector<uint8_t>& record);
};
