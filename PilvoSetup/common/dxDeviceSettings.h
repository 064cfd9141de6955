#pragma once

#include "dxDevicePortSettings.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

// The device's 60-byte settings record, exchanged as HID feature report 0.
// Fields follow each other without gaps; multi-byte fields are little-endian;
// there is no report id, length or checksum.
//
//   offset  size  field
//   0       4     IPAddress      first dotted octet in the most significant byte
//   4       4     SubnetMask     the same encoding
//   8       4     Reserved1
//   12      4     Flags          bit 0 remote control, bit 1 DHCP server
//   16      2     LEDAddress     0 selects the status-LED mode
//   18      18    Name           single-byte text, zero-padded
//   36      6     MACAddress     first byte first
//   42      2     SerialNumber
//   44      8     Port1          dxDevicePortSettings
//   52      8     Port2          dxDevicePortSettings
//
// The members hold the fields decoded; Encode and Decode are the only ways
// between them and the bytes.
class dxDeviceSettings
{
public:
    static constexpr std::size_t SIZE = 60;
    static constexpr std::size_t NAME_SIZE = 18;
    // A name written by the program takes at most 16 bytes, so the field
    // always ends in at least two zero bytes.
    static constexpr std::size_t NAME_MAX_LENGTH = 16;
    // The highest LED address a Pilvo drives (one DMX universe); the field is
    // wider, but a larger address is never written.
    static constexpr unsigned int MAX_LED_ADDRESS = 512;
    static constexpr std::uint32_t FLAG_REMOTE_ENABLED = 0x1;
    static constexpr std::uint32_t FLAG_DHCP_SERVER_ENABLED = 0x2;

    // Reads and writes SIZE bytes at bytes.
    void Decode(const unsigned char* bytes);
    void Encode(unsigned char* bytes) const;

    // The bytes of Name up to the first zero byte, all 18 when there is none.
    // Each byte is one character, read as Latin-1: the field has no declared
    // character set beyond ASCII, and Latin-1 is the one in which every byte
    // is a character, so a name with bytes of 128 or more reads without loss
    // and goes back unchanged when it is not edited.
    wxString GetName() const;
    // Clears all 18 bytes of Name and places the first NAME_MAX_LENGTH
    // characters of name from byte 0, one byte each: a character of Latin-1
    // as its code, any other character (and the zero character, which would
    // end the name early) as '?'.
    void SetName(const wxString& name);

    std::uint32_t IPAddress = 0;
    std::uint32_t SubnetMask = 0;
    std::uint32_t Reserved1 = 0;
    std::uint32_t Flags = 0;
    std::uint16_t LEDAddress = 0;
    std::array<std::uint8_t, NAME_SIZE> Name{};
    std::array<std::uint8_t, 6> MACAddress{};
    std::uint16_t SerialNumber = 0;
    dxDevicePortSettings Port1;
    dxDevicePortSettings Port2;
};
