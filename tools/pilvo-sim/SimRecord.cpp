/*
 * Builds a device's default 60-byte settings record at the offsets the header lists, writing every
 * number little-endian, and reads the serial number back out.
 */
#include "SimRecord.h"

#include <cstring>

namespace
{
constexpr size_t kIPAddress = 0;
constexpr size_t kSubnetMask = 4;
constexpr size_t kFlags = 12;
constexpr size_t kLEDAddress = 16;
constexpr size_t kName = 18;
constexpr size_t kMACAddress = 36;
constexpr size_t kSerialNumber = 42;
constexpr size_t kPort1 = 44;
constexpr size_t kPort2 = 52;

constexpr uint8_t kInput = 1;
constexpr uint8_t kOutput = 2;
constexpr uint16_t kArtNetBase = 0x200;

// Locally administered (bit 1 of the first byte), so that it cannot clash
// with a real interface on the network side.
constexpr uint8_t kMACPrefix[5] = {0x02, 0x50, 0xc1, 0x00, 0x10};
constexpr uint16_t kFirstSerialNumber = 1001;

void PutU16(std::vector<uint8_t>& record, size_t offset, uint16_t value)
{
    // Low byte first: 0x0200000a written through PutU32 at offset 0 gives bytes 0a 00 00 02.
    record[offset] = static_cast<uint8_t>(value);
    record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(std::vector<uint8_t>& record, size_t offset, uint32_t value)
{
    PutU16(record, offset, static_cast<uint16_t>(value));
    PutU16(record, offset + 2, static_cast<uint16_t>(value >> 16));
}

void PutPort(std::vector<uint8_t>& record, size_t offset, uint8_t direction, uint16_t universe)
{
    record[offset] = direction;
    // The direction is written twice, once as Direction and once as DirectionCopy; the two
    // reserved u16 stay zero.
    record[offset + 1] = direction;
    PutU16(record, offset + 2, universe);
}
} // namespace

std::vector<uint8_t> SimRecord::Default(int index)
{
    std::vector<uint8_t> record(kSize, 0);
    PutU32(record, kIPAddress, 0x0200000a);  // 2.0.0.10
    PutU32(record, kSubnetMask, 0xff000000); // 255.0.0.0
    PutU32(record, kFlags, 0x3);             // remote control, DHCP server
    PutU16(record, kLEDAddress, 0);
    const char name[] = "Pilvo";
    // The name is copied without its terminator; the zero-filled record supplies the padding.
    std::memcpy(&record[kName], name, sizeof name - 1);
    std::memcpy(&record[kMACAddress], kMACPrefix, sizeof kMACPrefix);
    // Only the last MAC byte varies with the device: index 0 gives 1 and index 3 gives 4.
    record[kMACAddress + 5] = static_cast<uint8_t>(index + 1);
    // Index 2 gives serial number 1003.
    PutU16(record, kSerialNumber, static_cast<uint16_t>(kFirstSerialNumber + index));
    PutPort(record, kPort1, kOutput, kArtNetBase + 0);
    PutPort(record, kPort2, kInput, kArtNetBase + 1);
    return record;
}

uint16_t SimRecord::SerialNumber(const std::vector<uint8_t>& record)
{
    // The record must hold at least 44 bytes.
    return static_cast<uint16_t>(record[kSerialNumber] | record[kSerialNumber + 1] << 8);
}
