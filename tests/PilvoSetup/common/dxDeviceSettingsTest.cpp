// The 60-byte settings record: every field at its offset, little-endian, and
// the name field's text.
#include "RecordBytes.h"
#include "dxDeviceSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
Bytes Encoded(const dxDeviceSettings& settings)
{
    // Encode writes through a raw pointer, so the buffer is sized to the whole record before the
    // call.
    Bytes bytes(dxDeviceSettings::SIZE);
    settings.Encode(bytes.data());
    return bytes;
}

dxDeviceSettings Decoded(const Bytes& bytes)
{
    dxDeviceSettings settings;
    // Decode reads a whole record from the pointer, so callers pass buffers of
    // dxDeviceSettings::SIZE bytes.
    settings.Decode(bytes.data());
    return settings;
}

// The record with the name field replaced by name (at most 18 bytes, the
// rest zero).
dxDeviceSettings WithNameField(const std::vector<unsigned char>& name)
{
    Bytes bytes = SampleRecord();
    // The name field is bytes 18 to 35. Clearing it first means a name shorter than the sample's
    // is followed by zeros, not by the tail of the sample's name.
    std::fill(bytes.begin() + 18, bytes.begin() + 36, 0);
    // A name longer than 18 bytes would run into the fields that follow the name, so callers keep
    // to that length.
    std::copy(name.begin(), name.end(), bytes.begin() + 18);
    return Decoded(bytes);
}

// The 18 bytes of the name field after SetName(name) on a field full of 0xFF.
Bytes NameFieldAfterSetName(const wxString& name)
{
    dxDeviceSettings settings;
    // Starting from 0xFF shows every byte SetName leaves alone, since a byte it writes or clears
    // can no longer be 0xFF unless the character itself is that code.
    settings.Name.fill(0xFF);
    settings.SetName(name);
    return Bytes(settings.Name.begin(), settings.Name.end());
}

Bytes NameField(const std::string& text)
{
    // The field is zero-filled to NAME_SIZE, so text must not be longer than that.
    Bytes field(dxDeviceSettings::NAME_SIZE, 0);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}
} // namespace

TEST(DeviceSettingsTest, DecodesEveryFieldLittleEndianAtItsOffset)
{
    const dxDeviceSettings settings = Decoded(SampleRecord());

    EXPECT_EQ(settings.IPAddress, 0xC0A8010Au);
    EXPECT_EQ(settings.SubnetMask, 0xFFFFFF00u);
    EXPECT_EQ(settings.Reserved1, 0u);
    EXPECT_EQ(settings.Flags, 2u);
    EXPECT_EQ(settings.LEDAddress, 0x1234);
    EXPECT_EQ(settings.GetName(), "Stage Left");
    EXPECT_EQ(settings.MACAddress,
              (std::array<std::uint8_t, 6>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    EXPECT_EQ(settings.SerialNumber, 12345);
    EXPECT_EQ(settings.Port1.Direction, 1);
    EXPECT_EQ(settings.Port1.DirectionCopy, 1);
    // 261 is 0x0105, so the sample holds 0x05 and then 0x01 for this field.
    EXPECT_EQ(settings.Port1.Universe, 261);
    EXPECT_EQ(settings.Port2.Direction, 2);
    EXPECT_EQ(settings.Port2.Universe, 531);
}

TEST(DeviceSettingsTest, EncodesTheFieldsIntoTheSameBytes)
{
    dxDeviceSettings settings;
    settings.IPAddress = 0xC0A8010A;
    settings.SubnetMask = 0xFFFFFF00;
    settings.Flags = 2;
    settings.LEDAddress = 0x1234;
    settings.SetName("Stage Left");
    settings.MACAddress = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    settings.SerialNumber = 12345;
    // The sample record holds each port's direction twice, so both copies are set to match it.
    settings.Port1.Direction = settings.Port1.DirectionCopy = 1;
    settings.Port1.Universe = 261;
    settings.Port2.Direction = settings.Port2.DirectionCopy = 2;
    settings.Port2.Universe = 531;

    // Reserved1 and the ports' reserved fields keep their defaults here, so this equality relies
    // on a default-constructed object encoding them as the sample holds them.
    EXPECT_TRUE(RecordsEqual(SampleRecord(), Encoded(settings)));
}

// Bytes 1 to 60, each different: a field read from or written to the wrong
// offset, or in the wrong byte order, moves some byte.
TEST(DeviceSettingsTest, EveryByteGoesBackWhereItCameFrom)
{
    Bytes counting(dxDeviceSettings::SIZE);
    // i + 1 gives the values 1 to 60, so no byte is zero and no two bytes are equal.
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<unsigned char>(i + 1);
    const dxDeviceSettings settings = Decoded(counting);

    EXPECT_TRUE(RecordsEqual(counting, Encoded(settings)));
    // Offsets 8 to 11 hold 9, 10, 11 and 12, which read little-endian give 0x0C0B0A09 and so place
    // Reserved1 at offset 8.
    EXPECT_EQ(settings.Reserved1, 0x0C0B0A09u);
    // 0x3B and 0x3C are 59 and 60, the last two bytes, so Port2.Reserved2 ends the record.
    EXPECT_EQ(settings.Port2.Reserved2, 0x3C3B);
}

TEST(DeviceSettingsTest, NameFieldReadsUpToTheFirstZeroByte)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> field;
        wxString name;
    };
    const std::vector<Case> cases = {
        {"first byte zero", {0, 'A', 'B'}, ""},
        {"zero after three", {'A', 'B', 'C', 0, 'D'}, "ABC"},
        {"no zero byte: all 18 bytes",
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R'},
         "ABCDEFGHIJKLMNOPQR"},
        {"bytes of 128 and more as Latin-1", {'C', 'a', 'f', 0xE9, ' ', 0xFF}, L"Caf\u00e9 \u00ff"},
    };
    // WithNameField zero-fills after the given bytes, so in the 18-byte case no terminator is left
    // inside the field.
    for (const Case& c : cases)
        EXPECT_EQ(WithNameField(c.field).GetName(), c.name) << c.what;
}

TEST(DeviceSettingsTest, NameIsWrittenFromByteZeroWithTheRestOfTheFieldCleared)
{
    struct Case
    {
        const char* what;
        wxString name;
        Bytes field;
    };
    const std::vector<Case> cases = {
        {"empty", "", NameField("")},
        {"three characters", "Pil", NameField("Pil")},
        {"sixteen characters, bytes 16 and 17 zero", "ABCDEFGHIJKLMNOP",
         NameField("ABCDEFGHIJKLMNOP")},
        {"nineteen characters, cut to sixteen", "ABCDEFGHIJKLMNOPQRS",
         NameField("ABCDEFGHIJKLMNOP")},
        {"Latin-1 characters as their code", L"B\u00fchne", NameField("B\xFChne")},
        {"characters beyond Latin-1 as '?'", L"\u6771\u4eac 1", NameField("?? 1")},
        {"the zero character as '?'", wxString("A\0B", 3), NameField("A?B")},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RecordsEqual(c.field, NameFieldAfterSetName(c.name))) << c.what;
}

TEST(DeviceSettingsTest, NameWithBytesOf128AndMoreGoesBackUnchanged)
{
    // 0xE9, 0x80 and 0xFF cover bytes above 127, including one below 0xA0.
    const Bytes field = {'C', 'a', 'f', 0xE9, 0x80, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    dxDeviceSettings settings = WithNameField(field);

    // Writing the read name back must give the same bytes, so GetName must map each byte to a
    // character that SetName maps back to that byte.
    settings.SetName(settings.GetName());

    EXPECT_TRUE(RecordsEqual(field, Bytes(settings.Name.begin(), settings.Name.end())));
}
