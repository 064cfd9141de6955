// The device object against a simulated HID platform: when it reads and
// writes the settings record, what the record's fields become as properties
// and back, and which state each failure leaves.
#include "RecordBytes.h"
#include "SimulatedHidPlatform.h"
#include "bxPilvoUsbIds.h"
#include "dxPilvo.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const char* const NODE = "/dev/hidraw0";

SimulatedHidNode Answering(const Bytes& report)
{
    SimulatedHidNode node;
    node.featureReport = report;
    return node;
}

Bytes Encoded(const dxDeviceSettings& settings)
{
    Bytes bytes(dxDeviceSettings::SIZE);
    settings.Encode(bytes.data());
    return bytes;
}

Bytes AllBytes(unsigned char value)
{
    return Bytes(dxDeviceSettings::SIZE, value);
}
} // namespace

// Each case gets a fresh simulated platform (and with it a fresh watch) and
// a device object made after it.
class PilvoConnectionTest : public ::testing::Test
{
protected:
    PilvoConnectionTest()
    {
        auto platform = std::make_unique<SimulatedHidPlatform>();
        m_Platform = platform.get();
        m_Previous = bxHidPlatform::Install(std::move(platform));
        m_Pilvo = std::make_unique<dxPilvo>();
    }
    ~PilvoConnectionTest() override
    {
        // The transport leaves the watch of the platform it was made with.
        m_Pilvo.reset();
        bxHidPlatform::Install(std::move(m_Previous));
    }

    // Sets up the watch, plugs in a device that answers with report and
    // lets the device object read it, as two timer ticks would.
    std::shared_ptr<SimulatedHidNode> Connect(const Bytes& report = SampleRecord())
    {
        m_Pilvo->OpenDevice();
        auto device = m_Platform->Plug(NODE, Answering(report));
        EXPECT_EQ(m_Pilvo->OpenDevice(), 2) << "a newly attached device";
        EXPECT_EQ(m_Pilvo->m_Connected, 1);
        return device;
    }

    // The report of the last write as the device received it, without the
    // report id byte that hidapi puts in front.
    static Bytes LastWritten(const SimulatedHidNode& device)
    {
        if (device.sent.empty())
            return {};
        const Bytes& sent = device.sent.back();
        EXPECT_EQ(sent.front(), 0) << "report id";
        return Bytes(sent.begin() + 1, sent.end());
    }

    // The record part of the last write.
    static Bytes LastRecord(const SimulatedHidNode& device)
    {
        Bytes written = LastWritten(device);
        written.resize(dxDeviceSettings::SIZE);
        return written;
    }

    SimulatedHidPlatform* m_Platform;
    std::unique_ptr<bxHidPlatform> m_Previous;
    std::unique_ptr<dxPilvo> m_Pilvo;
};

TEST_F(PilvoConnectionTest, WithoutADeviceOpenDeviceReportsNoneAndWatchesForThePilvo)
{
    EXPECT_EQ(m_Pilvo->OpenDevice(), 0);
    EXPECT_EQ(m_Pilvo->OpenDevice(), 0);

    EXPECT_EQ(m_Pilvo->m_Connected, 0);
    EXPECT_EQ(m_Platform->m_WatchStarts, 1);
    EXPECT_EQ(m_Platform->m_Vendor, bxPILVO_VENDOR_ID);
    EXPECT_EQ(m_Platform->m_Product, 0x2001);
    EXPECT_EQ(m_Pilvo->LoadSettings(), 0);
}

TEST_F(PilvoConnectionTest, ADevicePresentAtStartIsReadAtTheTickAfterTheEventLoopDeliveredIt)
{
    auto device = m_Platform->Plug(NODE, Answering(SampleRecord()));

    EXPECT_EQ(m_Pilvo->OpenDevice(), 0);
    m_Platform->RunEventLoop();
    EXPECT_EQ(m_Pilvo->OpenDevice(), 2);

    EXPECT_EQ(m_Pilvo->m_Connected, 1);
    EXPECT_EQ(device->requested.size(), 1u);
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Stage Left");
}

TEST_F(PilvoConnectionTest, ReadsTheRecordOncePerConnection)
{
    auto device = Connect();

    EXPECT_EQ(m_Pilvo->OpenDevice(), 1);
    EXPECT_EQ(m_Pilvo->OpenDevice(), 1);

    EXPECT_EQ(device->requested.size(), 1u);
    EXPECT_EQ(device->requested.front().size(), 65u) << "report id and 64 bytes";
}

TEST_F(PilvoConnectionTest, ReadMapsEveryFieldIntoItsProperty)
{
    Connect();

    EXPECT_EQ(m_Pilvo->m_IPAddress.GetValue(), "192.168.1.10");
    EXPECT_EQ(m_Pilvo->m_SubnetMask.GetValue(), "255.255.255.0");
    EXPECT_FALSE(m_Pilvo->m_RemoteEnabled.GetValue());
    EXPECT_TRUE(m_Pilvo->m_DHCPServerEnabled.GetValue());
    EXPECT_EQ(m_Pilvo->m_LEDAddress.GetValue(), 0x1234u);
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Stage Left");
    EXPECT_TRUE(m_Pilvo->m_Port1Mode.GetValue());
    EXPECT_EQ(m_Pilvo->m_Port1UniverseType.GetValue(), dxUNIVERSE_SHOWNET);
    EXPECT_EQ(m_Pilvo->m_Port1UniverseID.GetValue(), 5u);
    EXPECT_FALSE(m_Pilvo->m_Port2Mode.GetValue());
    EXPECT_EQ(m_Pilvo->m_Port2UniverseType.GetValue(), dxUNIVERSE_ARTNET);
    EXPECT_EQ(m_Pilvo->m_Port2UniverseID.GetValue(), 0x13u);
    EXPECT_EQ(m_Pilvo->m_MACAddress,
              (std::array<unsigned char, 6>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    EXPECT_EQ(m_Pilvo->m_SerialNumber, 12345);
}

TEST_F(PilvoConnectionTest, UnchangedPropertiesWriteTheRecordBackAsReadFollowedByThreeZeroBytes)
{
    auto device = Connect();

    EXPECT_EQ(m_Pilvo->SaveSettings(), 1);

    ASSERT_EQ(device->sent.size(), 1u);
    Bytes expected = SampleRecord();
    expected[16] = 0x00; // LEDAddress 0x1234 goes back as the highest address, 512
    expected[17] = 0x02;
    expected.insert(expected.end(), {0, 0, 0});
    EXPECT_TRUE(RecordsEqual(expected, LastWritten(*device)));
    EXPECT_EQ(m_Pilvo->m_Connected, 1);
}

TEST_F(PilvoConnectionTest, WriteMapsEveryPropertyIntoItsField)
{
    auto device = Connect();
    m_Pilvo->m_Name.SetValue("Truss 2");
    m_Pilvo->m_IPAddress.SetValue("2.0.0.17");
    m_Pilvo->m_SubnetMask.SetValue("255.0.0.0");
    m_Pilvo->m_RemoteEnabled.SetValue(true);
    m_Pilvo->m_DHCPServerEnabled.SetValue(false);
    m_Pilvo->m_LEDAddress.SetValue(70000); // beyond every address: the highest, 512
    m_Pilvo->m_Port1Mode.SetValue(false);
    m_Pilvo->m_Port1UniverseType.SetValue(dxUNIVERSE_SACN);
    m_Pilvo->m_Port1UniverseID.SetValue(1);
    m_Pilvo->m_Port2Mode.SetValue(true);
    m_Pilvo->m_Port2UniverseType.SetValue(dxUNIVERSE_ARTNET);
    m_Pilvo->m_Port2UniverseID.SetValue(0);

    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);

    const Bytes expected = {
        17,   0,    0,    2,   // 0  IPAddress 2.0.0.17
        0,    0,    0,    255, // 4  SubnetMask 255.0.0.0
        0,    0,    0,    0,   // 8  Reserved1
        0x01, 0,    0,    0,   // 12 Flags: remote control on, DHCP server off
        0x00, 0x02,            // 16 LEDAddress 512
        'T',  'r',  'u',  's',  's',  ' ',  '2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 18 Name
        0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E,         // 36 MACAddress as read
        0x39, 0x30,                                 // 42 SerialNumber as read
        2,    2,    0x01, 0x03, 0,    0,    0,   0, // 44 Port1: output, sACN 1 (769)
        1,    1,    0x00, 0x02, 0,    0,    0,   0, // 52 Port2: input, Art-Net 0 (512)
    };
    EXPECT_TRUE(RecordsEqual(expected, LastRecord(*device)));
}

TEST_F(PilvoConnectionTest, FieldsTheProgramDoesNotUseAreReadAsNothingAndWrittenPlainly)
{
    Bytes record = SampleRecord();
    record[8] = 0xAA;               // Reserved1
    record[12] = 0xFC;              // Flags: reserved bits only
    record[44] = 0;                 // Port1.Direction 0 reads as output
    record[45] = 7;                 // Port1.DirectionCopy
    record[48] = record[51] = 0x55; // Port1.Reserved1, Reserved2
    record[52] = 9;                 // Port2.Direction 9 reads as output
    auto device = Connect(record);

    EXPECT_FALSE(m_Pilvo->m_RemoteEnabled.GetValue());
    EXPECT_FALSE(m_Pilvo->m_DHCPServerEnabled.GetValue());
    EXPECT_FALSE(m_Pilvo->m_Port1Mode.GetValue());
    EXPECT_FALSE(m_Pilvo->m_Port2Mode.GetValue());
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);

    Bytes expected = record;
    expected[8] = 0;
    expected[12] = 0;
    expected[16] = 0x00; // LEDAddress 0x1234 as 512
    expected[17] = 0x02;
    expected[44] = expected[45] = 2;
    expected[48] = expected[51] = 0;
    expected[52] = expected[53] = 2;
    EXPECT_TRUE(RecordsEqual(expected, LastRecord(*device)));
}

TEST_F(PilvoConnectionTest, FlagsWithAllBitsSetReadAsBothSwitchesOnAndGoBackAsThree)
{
    Bytes record = SampleRecord();
    std::fill(record.begin() + 12, record.begin() + 16, 0xFF);
    auto device = Connect(record);

    EXPECT_TRUE(m_Pilvo->m_RemoteEnabled.GetValue());
    EXPECT_TRUE(m_Pilvo->m_DHCPServerEnabled.GetValue());
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);
    const Bytes written = LastRecord(*device);
    EXPECT_EQ(Bytes(written.begin() + 12, written.begin() + 16), (Bytes{3, 0, 0, 0}));
}

TEST_F(PilvoConnectionTest, UniverseNumbersBelow256LeaveThePortAsItWasAndAreNeverWritten)
{
    m_Pilvo->m_Port1UniverseType.SetValue(dxUNIVERSE_SACN);
    m_Pilvo->m_Port1UniverseID.SetValue(7);
    m_Pilvo->m_Port2UniverseType.SetValue(dxUNIVERSE_SHOWNET);
    m_Pilvo->m_Port2UniverseID.SetValue(99);
    Bytes record = SampleRecord();
    record[46] = 255; // Port1.Universe 255
    record[47] = 0;
    record[54] = 0; // Port2.Universe 0
    record[55] = 0;
    auto device = Connect(record);
    // The values set before differ from the device's: the user's choice.
    ASSERT_TRUE(m_Pilvo->AwaitsChoice());
    m_Pilvo->UseDeviceValues();

    EXPECT_EQ(m_Pilvo->m_Port1UniverseType.GetValue(), dxUNIVERSE_SACN);
    EXPECT_EQ(m_Pilvo->m_Port1UniverseID.GetValue(), 7u);
    EXPECT_EQ(m_Pilvo->m_Port2UniverseType.GetValue(), dxUNIVERSE_SHOWNET);
    EXPECT_EQ(m_Pilvo->m_Port2UniverseID.GetValue(), 99u);
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);
    const Bytes written = LastRecord(*device);
    EXPECT_EQ(Bytes(written.begin() + 46, written.begin() + 48), (Bytes{7, 3}));  // 775
    EXPECT_EQ(Bytes(written.begin() + 54, written.begin() + 56), (Bytes{99, 1})); // 355
}

// A universe ID beyond its type's band (from a loaded file, or from a device
// whose sACN number is above the E1.31 universes) is corrected as the port
// page corrects it, in the property as well as in the record.
TEST_F(PilvoConnectionTest, WriteCorrectsUniverseIDsBeyondTheirTypesRange)
{
    struct Case
    {
        int type;
        unsigned int id;
        unsigned int correctedID;
        std::uint16_t number;
    };
    const std::vector<Case> cases = {
        {dxUNIVERSE_ARTNET, 300, 0, 512}, // not 812, which is sACN 44
        {dxUNIVERSE_ARTNET, 255, 255, 767},
        {dxUNIVERSE_SHOWNET, 128, 0, 256},
        {dxUNIVERSE_SHOWNET, 300, 0, 256}, // not 556, which is Art-Net 44
        {dxUNIVERSE_SHOWNET, 127, 127, 383},
        {dxUNIVERSE_SACN, 0, 1, 769},
        {dxUNIVERSE_SACN, 63999, 63999, 64767},
        {dxUNIVERSE_SACN, 64000, 1, 769},
        {dxUNIVERSE_SACN, 64767, 1, 769},
        {dxUNIVERSE_SACN, 64768, 1, 769}, // not 0, which is no type
        {dxUNIVERSE_SACN, 65535, 1, 769}, // not 767, which is Art-Net 255
        {dxUNIVERSE_SACN, 0xFFFFFFFF, 1, 769},
    };
    auto device = Connect();
    for (const Case& c : cases)
    {
        m_Pilvo->m_Port2UniverseType.SetValue(c.type);
        m_Pilvo->m_Port2UniverseID.SetValue(c.id);

        ASSERT_EQ(m_Pilvo->SaveSettings(), 1);

        const Bytes written = LastRecord(*device);
        const auto number = static_cast<std::uint16_t>(written[54] | (written[55] << 8));
        EXPECT_EQ(number, c.number) << "type " << c.type << " ID " << c.id;
        EXPECT_EQ(m_Pilvo->m_Port2UniverseID.GetValue(), c.correctedID)
            << "type " << c.type << " ID " << c.id;
        int type = -1;
        unsigned int id = 0;
        ASSERT_TRUE(dxUniverse::Decode(number, type, id));
        EXPECT_EQ(type, m_Pilvo->m_Port2UniverseType.GetValue());
        EXPECT_EQ(id, m_Pilvo->m_Port2UniverseID.GetValue());
    }
}

TEST_F(PilvoConnectionTest, UniverseTypeThatIsNoTypeLeavesTheFieldAsRead)
{
    auto device = Connect();
    m_Pilvo->m_Port1UniverseType.m_Value = 5; // only reachable by writing the member
    m_Pilvo->m_Port1UniverseID.SetValue(300);

    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);

    const Bytes written = LastRecord(*device);
    EXPECT_EQ(Bytes(written.begin() + 46, written.begin() + 48), (Bytes{0x05, 0x01}));
    EXPECT_EQ(m_Pilvo->m_Port1UniverseID.GetValue(), 300u);
}

TEST_F(PilvoConnectionTest, RecordOfAllFFReadsAsTheLargestValuesAndGoesBackInEveryBand)
{
    auto device = Connect(AllBytes(0xFF));

    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), wxString(16, wxUniChar(0xFF)));
    EXPECT_EQ(m_Pilvo->m_IPAddress.GetValue(), "255.255.255.255");
    EXPECT_EQ(m_Pilvo->m_LEDAddress.GetValue(), 65535u);
    EXPECT_EQ(m_Pilvo->m_Port1UniverseType.GetValue(), dxUNIVERSE_SACN);
    EXPECT_EQ(m_Pilvo->m_Port1UniverseID.GetValue(), 64767u);
    EXPECT_FALSE(m_Pilvo->m_Port1Mode.GetValue());
    EXPECT_EQ(m_Pilvo->m_SerialNumber, 65535);
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);

    Bytes expected = AllBytes(0xFF);
    std::fill(expected.begin() + 8, expected.begin() + 12, 0); // Reserved1
    expected[12] = 3;                                          // Flags
    std::fill(expected.begin() + 13, expected.begin() + 16, 0);
    expected[16] = 0x00; // LEDAddress 65535 as the highest address, 512
    expected[17] = 0x02;
    expected[34] = expected[35] = 0; // Name: 16 bytes
    for (const std::size_t port : {44u, 52u})
    {
        const Bytes block = {2, 2, 0x01, 0x03, 0, 0, 0, 0}; // output, sACN 1
        std::copy(block.begin(), block.end(), expected.begin() + port);
    }
    EXPECT_TRUE(RecordsEqual(expected, LastRecord(*device)));
}

TEST_F(PilvoConnectionTest, ShortReportReadsItsMissingBytesAsZero)
{
    m_Pilvo->m_Port2UniverseType.SetValue(dxUNIVERSE_SACN);
    m_Pilvo->m_Port2UniverseID.SetValue(7);
    m_Pilvo->m_Port2Mode.SetValue(true);
    Bytes report = SampleRecord();
    report.resize(52); // ends before Port2
    Connect(report);
    // The port set before differs from the device's: the user's choice.
    ASSERT_TRUE(m_Pilvo->AwaitsChoice());
    m_Pilvo->UseDeviceValues();

    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Stage Left");
    EXPECT_FALSE(m_Pilvo->m_Port2Mode.GetValue());
    EXPECT_EQ(m_Pilvo->m_Port2UniverseType.GetValue(), dxUNIVERSE_SACN);
    EXPECT_EQ(m_Pilvo->m_Port2UniverseID.GetValue(), 7u);
    const Bytes settings = Encoded(m_Pilvo->m_Settings);
    EXPECT_TRUE(RecordsEqual(Bytes(8, 0), Bytes(settings.begin() + 52, settings.end())));
}

TEST_F(PilvoConnectionTest, EmptyReportReadsAsARecordOfZeros)
{
    Connect(Bytes{});

    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "");
    EXPECT_EQ(m_Pilvo->m_IPAddress.GetValue(), "0.0.0.0");
    EXPECT_FALSE(m_Pilvo->m_RemoteEnabled.GetValue());
    EXPECT_EQ(m_Pilvo->m_Port1UniverseType.GetValue(), dxUNIVERSE_ARTNET);
    EXPECT_TRUE(RecordsEqual(AllBytes(0), Encoded(m_Pilvo->m_Settings)));
}

TEST_F(PilvoConnectionTest, FailedReadChangesNothingAndIsTriedAgainAtTheNextTick)
{
    m_Pilvo->OpenDevice();
    SimulatedHidNode failing = Answering(SampleRecord());
    failing.readResult = -1;
    auto device = m_Platform->Plug(NODE, failing);
    const Bytes before = Encoded(m_Pilvo->m_Settings);

    EXPECT_EQ(m_Pilvo->OpenDevice(), 2);

    EXPECT_EQ(m_Pilvo->m_Connected, 0);
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "My Pilvo");
    EXPECT_EQ(m_Pilvo->m_SerialNumber, 0);
    EXPECT_TRUE(RecordsEqual(before, Encoded(m_Pilvo->m_Settings)));

    device->readResult.reset();
    EXPECT_EQ(m_Pilvo->OpenDevice(), 1) << "the device seen at the last call";
    EXPECT_EQ(m_Pilvo->m_Connected, 1);
    EXPECT_EQ(device->requested.size(), 2u);
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Stage Left");
}

TEST_F(PilvoConnectionTest, SaveSettingsWithoutADeviceWritesNothingAndChangesNothing)
{
    m_Pilvo->m_Port1UniverseID.SetValue(300);
    const Bytes before = Encoded(m_Pilvo->m_Settings);

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);

    EXPECT_TRUE(RecordsEqual(before, Encoded(m_Pilvo->m_Settings)));
    EXPECT_EQ(m_Pilvo->m_Port1UniverseID.GetValue(), 300u);
}

TEST_F(PilvoConnectionTest, DeviceUnpluggedBetweenReadAndWriteGetsNothing)
{
    auto device = Connect();
    m_Pilvo->m_Name.SetValue("Edited");
    const Bytes read = Encoded(m_Pilvo->m_Settings);
    m_Platform->Unplug(NODE);

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);

    EXPECT_TRUE(device->sent.empty());
    EXPECT_TRUE(RecordsEqual(read, Encoded(m_Pilvo->m_Settings)));
    EXPECT_EQ(m_Pilvo->OpenDevice(), 0);
    EXPECT_EQ(m_Pilvo->m_Connected, 0);
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Edited");
}

// The record of a device that could not be read is unknown: writing would
// put zeros (or another device's values) into its MAC address and serial
// number.
TEST_F(PilvoConnectionTest, SaveSettingsBeforeTheDevicesRecordWasReadWritesNothing)
{
    m_Pilvo->OpenDevice();
    SimulatedHidNode unreadable = Answering(SampleRecord());
    unreadable.readResult = -1;
    auto device = m_Platform->Plug(NODE, unreadable);
    m_Pilvo->OpenDevice();

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(PilvoConnectionTest, ARecordReadFromARemovedDeviceNeverGoesToTheNextOne)
{
    Connect();
    m_Platform->Unplug(NODE);
    m_Pilvo->OpenDevice();
    SimulatedHidNode unreadable = Answering(AllBytes(0));
    unreadable.readResult = -1;
    auto other = m_Platform->Plug("/dev/hidraw1", unreadable);
    m_Pilvo->OpenDevice();

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);
    EXPECT_TRUE(other->sent.empty());
}

TEST_F(PilvoConnectionTest, FailedWriteKeepsTheEditsThroughTheNextRead)
{
    auto device = Connect();
    m_Pilvo->m_Name.SetValue("Edited");
    m_Pilvo->m_Port1UniverseType.SetValue(dxUNIVERSE_SACN);
    m_Pilvo->m_Port1UniverseID.SetValue(42);
    device->writeResult = -1;

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);

    EXPECT_EQ(m_Pilvo->m_Connected, 0);
    EXPECT_TRUE(m_Pilvo->HasUnwrittenEdits());
    EXPECT_EQ(m_Pilvo->m_Settings.GetName(), "Edited") << "m_Settings keeps the packed values";

    // Meanwhile the device's own record changed its LED address.
    device->featureReport[16] = 0x40;
    device->featureReport[17] = 0x00;
    device->writeResult.reset();
    EXPECT_EQ(m_Pilvo->OpenDevice(), 1);

    EXPECT_EQ(m_Pilvo->m_Connected, 1);
    EXPECT_EQ(device->requested.size(), 3u) << "read, check before the write, read again";
    EXPECT_FALSE(m_Pilvo->AwaitsChoice()) << "the same device";
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Edited");
    EXPECT_EQ(m_Pilvo->m_Port1UniverseID.GetValue(), 42u);
    EXPECT_EQ(m_Pilvo->m_Settings.GetName(), "Stage Left") << "m_Settings is the record re-read";

    EXPECT_EQ(m_Pilvo->SaveSettings(), 1);
    EXPECT_FALSE(m_Pilvo->HasUnwrittenEdits());
    Bytes expected = SampleRecord();
    const Bytes name = {'E', 'd', 'i', 't', 'e', 'd', 0, 0, 0, 0};
    std::copy(name.begin(), name.end(), expected.begin() + 18);
    expected[16] = 0x00; // LEDAddress 0x1234 as 512: the property was not edited
    expected[17] = 0x02;
    expected[46] = 0x2A; // Port1.Universe: sACN 42 = 810
    expected[47] = 0x03;
    EXPECT_TRUE(RecordsEqual(expected, LastRecord(*device)));

    // With the edits written, a read brings the device's values again.
    device->featureReport[18] = 'X';
    EXPECT_EQ(m_Pilvo->LoadSettings(), 1);
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Xtage Left");
}

// The message after a failed write promises that the changes are kept: a
// replug of the same device (same MAC address and serial number) keeps them
// and the next write carries them.
TEST_F(PilvoConnectionTest, EditsSurviveAReplugOfTheSameDevice)
{
    SimulatedHidNode failing = Answering(SampleRecord());
    failing.writeResult = -1;
    m_Pilvo->OpenDevice();
    m_Platform->Plug(NODE, failing);
    m_Pilvo->OpenDevice();
    m_Pilvo->m_Name.SetValue("Edited");
    ASSERT_EQ(m_Pilvo->SaveSettings(), 0);

    m_Platform->Unplug(NODE);
    EXPECT_EQ(m_Pilvo->OpenDevice(), 0);
    EXPECT_TRUE(m_Pilvo->HasUnwrittenEdits());
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Edited") << "kept while no device is there";

    auto again = m_Platform->Plug(NODE, Answering(SampleRecord()));
    EXPECT_EQ(m_Pilvo->OpenDevice(), 2);
    EXPECT_EQ(m_Pilvo->m_Connected, 1);
    EXPECT_FALSE(m_Pilvo->AwaitsChoice());
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Edited");
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);
    EXPECT_EQ(LastRecord(*again)[18], 'E');
}

// Another device's record never silently replaces the user's values, nor
// do they silently go to it: the user chooses.
class OtherDeviceTest : public PilvoConnectionTest
{
protected:
    OtherDeviceTest()
    {
        Connect();
        m_Pilvo->m_Name.SetValue("Edited");
        dxDeviceSettings other;
        other.Decode(SampleRecord().data());
        other.SetName("Other device");
        other.SerialNumber = 4242;
        m_Platform->Unplug(NODE);
        m_Other = m_Platform->Plug(NODE, Answering(Encoded(other)));
        EXPECT_EQ(m_Pilvo->OpenDevice(), 2);
    }
    std::shared_ptr<SimulatedHidNode> m_Other;
};

TEST_F(OtherDeviceTest, IsReadButWaitsForTheUsersChoiceAndGetsNothingMeanwhile)
{
    EXPECT_EQ(m_Pilvo->m_Connected, 1);
    EXPECT_TRUE(m_Pilvo->AwaitsChoice());
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Edited");
    EXPECT_EQ(m_Pilvo->m_SerialNumber, 4242);
    EXPECT_EQ(m_Other->requested.size(), 1u);

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);
    EXPECT_TRUE(m_Other->sent.empty());
}

TEST_F(OtherDeviceTest, ShowingTheDevicesSettingsTakesItsValues)
{
    const unsigned long revision = m_Pilvo->GetDeviceValuesRevision();
    m_Pilvo->UseDeviceValues();

    EXPECT_FALSE(m_Pilvo->AwaitsChoice());
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Other device");
    EXPECT_FALSE(m_Pilvo->HasUnwrittenEdits());
    EXPECT_NE(m_Pilvo->GetDeviceValuesRevision(), revision) << "pages must show the new values";
}

TEST_F(OtherDeviceTest, KeepingMySettingsProgramsThemWithTheOtherDevicesIdentity)
{
    m_Pilvo->KeepUserValues();
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);

    const Bytes written = LastRecord(*m_Other);
    EXPECT_EQ(written[18], 'E');
    EXPECT_EQ(written[42] | written[43] << 8, 4242) << "its own serial number";
}

// A device swapped for another between the read and the write (within a
// second, before a tick saw it) must not get the first one's record.
TEST_F(PilvoConnectionTest, DeviceSwappedBeforeTheWriteGetsNothing)
{
    Connect();
    m_Pilvo->m_Name.SetValue("Edited");
    Bytes otherRecord = SampleRecord();
    otherRecord[42] = 0x01; // another serial number
    otherRecord[36] = 0x02; // and MAC address
    m_Platform->Unplug(NODE);
    auto other = m_Platform->Plug(NODE, Answering(otherRecord));

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);

    EXPECT_TRUE(other->sent.empty());
    EXPECT_TRUE(m_Pilvo->GetWriteError().Contains("Another Pilvo")) << m_Pilvo->GetWriteError();
    EXPECT_TRUE(m_Pilvo->HasUnwrittenEdits());
    // The next look reads it as the new device it is, and asks.
    EXPECT_EQ(m_Pilvo->OpenDevice(), 2);
    EXPECT_TRUE(m_Pilvo->AwaitsChoice());
}

// The same swap that the transport cannot see (the same node, no removal
// notice yet): the check before the write still tells them apart.
TEST_F(PilvoConnectionTest, RecordOfAnotherDeviceBehindTheSameNodeIsNotOverwritten)
{
    auto device = Connect();
    device->featureReport[43] = 0x77; // the serial number changed under us

    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);
    EXPECT_TRUE(device->sent.empty());
}

// Edits that the device already holds need no choice.
TEST_F(PilvoConnectionTest, EditsThatTheNewDeviceAlreadyHoldsNeedNoChoice)
{
    m_Pilvo->OpenDevice();
    m_Pilvo->m_Name.SetValue("Stage Left");
    m_Pilvo->m_IPAddress.SetValue("192.168.1.10");
    m_Pilvo->m_SubnetMask.SetValue("255.255.255.0");
    m_Pilvo->m_RemoteEnabled.SetValue(false);
    m_Pilvo->m_LEDAddress.SetValue(0x1234);
    m_Pilvo->m_Port1Mode.SetValue(true);
    m_Pilvo->m_Port1UniverseType.SetValue(dxUNIVERSE_SHOWNET);
    m_Pilvo->m_Port1UniverseID.SetValue(5);
    m_Pilvo->m_Port2UniverseID.SetValue(0x13);
    Bytes record = SampleRecord();
    record[16] = 0x00; // LEDAddress 512, as the edits are written
    record[17] = 0x02;
    m_Platform->Plug(NODE, Answering(record));

    EXPECT_EQ(m_Pilvo->OpenDevice(), 2);
    EXPECT_FALSE(m_Pilvo->AwaitsChoice());
    EXPECT_FALSE(m_Pilvo->HasUnwrittenEdits());
}

TEST_F(PilvoConnectionTest, WhyADeviceCouldNotBeOpenedIsReachable)
{
    m_Pilvo->OpenDevice();
    SimulatedHidNode locked;
    locked.openFailure = wxString("permission denied");
    m_Platform->Plug(NODE, locked);

    EXPECT_EQ(m_Pilvo->OpenDevice(), 0);
    EXPECT_TRUE(m_Pilvo->GetOpenError().Contains("permission denied")) << m_Pilvo->GetOpenError();
    EXPECT_TRUE(m_Pilvo->GetOpenError().Contains(NODE)) << m_Pilvo->GetOpenError();
}

// A report too short to hold the whole record reads its missing bytes as 0;
// written back, those zeros would replace the device's MAC address, serial
// number or port settings. Such a read shows what arrived but is never
// written back, and the edits wait for a whole read.
class ShortReportTest : public PilvoConnectionTest,
                        public ::testing::WithParamInterface<std::size_t>
{
};

TEST_P(ShortReportTest, IsShownButNeverWrittenBack)
{
    Bytes report = SampleRecord();
    report.resize(GetParam());
    auto device = Connect(report);
    m_Pilvo->m_Name.SetValue("Edited");

    EXPECT_FALSE(m_Pilvo->IsRecordComplete());
    EXPECT_EQ(m_Pilvo->SaveSettings(), 0);

    EXPECT_TRUE(device->sent.empty());
    EXPECT_TRUE(m_Pilvo->HasUnwrittenEdits());
    EXPECT_FALSE(m_Pilvo->GetWriteError().empty());
    EXPECT_EQ(m_Pilvo->m_Name.GetValue(), "Edited");

    // A whole record read later makes the write possible again, with the
    // device's own identity.
    device->featureReport = SampleRecord();
    ASSERT_EQ(m_Pilvo->LoadSettings(), 1);
    EXPECT_TRUE(m_Pilvo->IsRecordComplete());
    ASSERT_EQ(m_Pilvo->SaveSettings(), 1);
    const Bytes written = LastRecord(*device);
    const Bytes sample = SampleRecord();
    EXPECT_TRUE(RecordsEqual(Bytes(sample.begin() + 36, sample.begin() + 44),
                             Bytes(written.begin() + 36, written.begin() + 44)))
        << "MAC address and serial number as the device holds them";
    EXPECT_TRUE(m_Pilvo->GetWriteError().empty());
}

// 0 and 10: nothing of the identity (pilvo-sim "short 0 10"); 40: half the
// MAC address; 44: identity whole, ports missing; 59: one byte short.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortReportTest, ::testing::Values(0u, 10u, 40u, 44u, 59u));

// A page showing a device's value as it will be written (an LED address
// above 512 as 512, an sACN ID of 0 as 1) makes no edit of the user's.
TEST_F(PilvoConnectionTest, CorrectionsAPageShowsAreNoEdits)
{
    Bytes record = SampleRecord(); // LED address 0x1234
    record[46] = 0x00;             // Port1: sACN 0
    record[47] = 0x03;
    Connect(record);
    ASSERT_FALSE(m_Pilvo->HasUnwrittenEdits());

    m_Pilvo->m_LEDAddress.SetValue(512);
    m_Pilvo->m_Port1UniverseID.SetValue(1);

    EXPECT_FALSE(m_Pilvo->HasUnwrittenEdits());
    m_Pilvo->m_LEDAddress.SetValue(511);
    EXPECT_TRUE(m_Pilvo->HasUnwrittenEdits());
}
