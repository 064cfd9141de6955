/*
 * Converts the 60-byte settings record to and from dxDeviceSettings' members at fixed offsets.
 * Each port's 8 bytes go through dxDevicePortSettings, and the 18-byte name field maps to a
 * wxString at one byte per character.
 */
#include "dxDeviceSettings.h"

#include "dxLittleEndian.h"

#include <algorithm>

namespace
{
constexpr std::size_t IP_ADDRESS_OFFSET = 0;
constexpr std::size_t SUBNET_MASK_OFFSET = 4;
constexpr std::size_t RESERVED1_OFFSET = 8;
constexpr std::size_t FLAGS_OFFSET = 12;
constexpr std::size_t LED_ADDRESS_OFFSET = 16;
constexpr std::size_t NAME_OFFSET = 18;
constexpr std::size_t MAC_ADDRESS_OFFSET = 36;
constexpr std::size_t SERIAL_NUMBER_OFFSET = 42;
constexpr std::size_t PORT1_OFFSET = 44;
constexpr std::size_t PORT2_OFFSET = 52;
// Ties the offsets to SIZE: port 2 starts at 52 and ends exactly at byte 60.
static_assert(PORT2_OFFSET + dxDevicePortSettings::SIZE == dxDeviceSettings::SIZE,
              "the fields fill the record without gaps");

// The largest character with a single-byte (Latin-1) form.
constexpr wxUniChar::value_type LATIN1_LAST = 0xFF;
} // namespace

void dxDeviceSettings::Decode(const unsigned char* bytes)
{
    IPAddress = dxGetUInt32LE(bytes + IP_ADDRESS_OFFSET);
    SubnetMask = dxGetUInt32LE(bytes + SUBNET_MASK_OFFSET);
    Reserved1 = dxGetUInt32LE(bytes + RESERVED1_OFFSET);
    Flags = dxGetUInt32LE(bytes + FLAGS_OFFSET);
    LEDAddress = dxGetUInt16LE(bytes + LED_ADDRESS_OFFSET);
    // All 18 bytes are copied raw, including the padding and any bytes after the first zero.
    std::copy_n(bytes + NAME_OFFSET, Name.size(), Name.begin());
    std::copy_n(bytes + MAC_ADDRESS_OFFSET, MACAddress.size(), MACAddress.begin());
    SerialNumber = dxGetUInt16LE(bytes + SERIAL_NUMBER_OFFSET);
    Port1.Decode(bytes + PORT1_OFFSET);
    Port2.Decode(bytes + PORT2_OFFSET);
}

void dxDeviceSettings::Encode(unsigned char* bytes) const
{
    dxPutUInt32LE(bytes + IP_ADDRESS_OFFSET, IPAddress);
    dxPutUInt32LE(bytes + SUBNET_MASK_OFFSET, SubnetMask);
    dxPutUInt32LE(bytes + RESERVED1_OFFSET, Reserved1);
    dxPutUInt32LE(bytes + FLAGS_OFFSET, Flags);
    dxPutUInt16LE(bytes + LED_ADDRESS_OFFSET, LEDAddress);
    std::copy(Name.begin(), Name.end(), bytes + NAME_OFFSET);
    std::copy(MACAddress.begin(), MACAddress.end(), bytes + MAC_ADDRESS_OFFSET);
    dxPutUInt16LE(bytes + SERIAL_NUMBER_OFFSET, SerialNumber);
    Port1.Encode(bytes + PORT1_OFFSET);
    Port2.Encode(bytes + PORT2_OFFSET);
}

wxString dxDeviceSettings::GetName() const
{
    wxString name;
    for (const std::uint8_t byte : Name)
    {
        // Reading stops at the first zero byte. A field with no zero gives all 18 characters.
        if (byte == 0)
            break;
        name += wxUniChar(static_cast<wxUniChar::value_type>(byte));
    }
    return name;
}

void dxDeviceSettings::SetName(const wxString& name)
{
    // Cleared first, so every byte after the name ends up zero.
    Name.fill(0);
    std::size_t length = 0;
    for (const wxUniChar character : name)
    {
        // At most 16 characters are placed, so bytes 16 and 17 always stay zero.
        if (length == NAME_MAX_LENGTH)
            break;
        const wxUniChar::value_type code = character.GetValue();
        // For example, "é" (U+00E9) is stored as byte 0xE9, while "€" (U+20AC) and the zero
        // character are each stored as '?'.
        Name[length++] = code == 0 || code > LATIN1_LAST ? '?' : static_cast<std::uint8_t>(code);
    }
}
