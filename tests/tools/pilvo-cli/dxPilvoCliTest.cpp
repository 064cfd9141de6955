// pilvo-cli's commands run in the test process against the simulated HID
// platform: exit statuses and messages, the documents and records it prints,
// and what reaches the devices.
#include "ByteDiff.h"
#include "SimulatedHidPlatform.h"
#include "dxDeviceSettings.h"
#include "dxPilvo.h"
#include "dxPilvoCli.h"
#include "dxPilvoConfig.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Announces the devices present at the start of the watch from the event
// loop, in one queued call, as the hidapi + udev platform does.
class AnnouncingPlatform : public SimulatedHidPlatform
{
protected:
    bool StartWatch(int vendor, int product) override
    {
        const bool watching = SimulatedHidPlatform::StartWatch(vendor, product);
        if (watching)
            wxTheApp->CallAfter([this] { RunEventLoop(); });
        return watching;
    }
};

// A record as a device holds it: name "Rack 3", 10.0.0.7/255.0.0.0, DHCP
// server on, LED 5, MAC 02:00:00:00:00:01, port 1 input on sACN 7, port 2
// output on Art-Net 0x12, and the serial number given.
Bytes DeviceRecord(unsigned int serial)
{
    return {
        7,
        0,
        0,
        10,
        0,
        0,
        0,
        255, // IPAddress, SubnetMask
        0,
        0,
        0,
        0,
        2,
        0,
        0,
        0, // Reserved1, Flags: DHCP server
        5,
        0, // LEDAddress
        'R',
        'a',
        'c',
        'k',
        ' ',
        '3',
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0, // Name
        0x02,
        0,
        0,
        0,
        0,
        1, // MACAddress
        static_cast<unsigned char>(serial),
        static_cast<unsigned char>(serial >> 8),
        1,
        1,
        7,
        3,
        0,
        0,
        0,
        0, // Port1: input, sACN 7 (0x307)
        2,
        2,
        0x12,
        2,
        0,
        0,
        0,
        0, // Port2: output, Art-Net 0x12 (0x212)
    };
}

// The configuration the tests load: every value away from DeviceRecord's.
const std::string STAGE_CONFIG =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<PilvoConfig version=\"1.0\">\n"
    "  <Pilvo>\n"
    "    <Generic Name=\"Stage\" IP_Address=\"192.168.1.10\" Subnet_Mask=\"255.255.255.0\" "
    "DHCP_Server_Enabled=\"False\" Remote_Enabled=\"True\" LED_Address=\"258\"/>\n"
    "    <Port_1 Mode=\"False\" Universe_ID=\"5\" Universe_Type=\"2\"/>\n"
    "    <Port_2 Mode=\"True\" Universe_ID=\"1000\" Universe_Type=\"1\"/>\n"
    "  </Pilvo>\n"
    "</PilvoConfig>\n";

// STAGE_CONFIG's values over the record of a device.
Bytes StageRecordOver(const Bytes& device)
{
    Bytes record = {
        10,  1,   168,  192, 0,   255, 255, 255, // IPAddress, SubnetMask
        0,   0,   0,    0,   1,   0,   0,   0,   // Reserved1, Flags: remote control
        2,   1,                                  // LEDAddress 258
        'S', 't', 'a',  'g', 'e', 0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // Name
        0,   0,   0,    0,   0,   0,   0,   0, // MACAddress, SerialNumber: the device's
        2,   2,   5,    1,   0,   0,   0,   0, // Port1: output, Shownet 5 (0x105)
        1,   1,   0xE8, 6,   0,   0,   0,   0, // Port2: input, sACN 1000 (0x6E8)
    };
    std::copy(device.begin() + 36, device.begin() + 44, record.begin() + 36);
    return record;
}

struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

class PilvoCliTest : public ::testing::Test
{
protected:
    PilvoCliTest()
    {
        m_Previous = bxHidPlatform::Install(std::make_unique<AnnouncingPlatform>());
        char pattern[] = "/tmp/pilvo-cli-XXXXXX";
        m_Directory = ::mkdtemp(pattern);
    }

    ~PilvoCliTest() override
    {
        std::system(("rm -rf '" + m_Directory + "'").c_str());
        bxHidPlatform::Install(std::move(m_Previous));
    }

    // Short: the cases without a device wait this long for one.
    static constexpr int WAIT_MS = 300;

    Outcome Run(const std::vector<std::string>& arguments)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int status = dxPilvoCli(out, err, WAIT_MS).Run(arguments);
        return {status, out.str(), err.str()};
    }

    // The platform now installed, which a case may have replaced.
    static SimulatedHidPlatform& Platform()
    {
        return static_cast<SimulatedHidPlatform&>(bxHidPlatform::Get());
    }

    // A fresh platform, with a watch not yet set up, as a new process has.
    static void Reinstall() { bxHidPlatform::Install(std::make_unique<AnnouncingPlatform>()); }

    static std::shared_ptr<SimulatedHidNode> Plug(const std::string& node, const Bytes& record)
    {
        SimulatedHidNode device;
        device.featureReport = record;
        return Platform().Plug(node, device);
    }

    std::string File(const std::string& name, const std::string& contents)
    {
        const std::string path = m_Directory + "/" + name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    static std::string ReadWhole(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The document the save page writes for a device holding record.
    static std::string DocumentOf(const Bytes& record)
    {
        dxPilvo pilvo;
        pilvo.m_Settings.Decode(record.data());
        pilvo.ApplySettingsToProperties();
        return dxPilvoConfig::ToText(pilvo);
    }

    // The 60 record bytes of the last report written to a device.
    static Bytes LastRecordWritten(const SimulatedHidNode& device)
    {
        if (device.sent.empty())
            return {};
        const Bytes& report = device.sent.back();
        return Bytes(report.begin() + 1, report.begin() + 1 + dxDeviceSettings::SIZE);
    }

    std::string m_Directory;

private:
    std::unique_ptr<bxHidPlatform> m_Previous;
};

TEST_F(PilvoCliTest, RejectsBadCommandLinesWithOneLineAndStatusTwo)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"frob"}, "unknown command frob"},
        {{"--frob", "list"}, "unknown option --frob"},
        {{"list", "extra"}, "list takes no argument"},
        {{"write"}, "write takes one FILE"},
        {{"show", "a", "b"}, "show takes one FILE"},
        {{"decode"}, "decode takes the record in hexadecimal"},
        {{"read", "--serial"}, "--serial needs a value"},
        {{"--serial", "x", "read"}, "--serial takes a number from 0 to 65535"},
        {{"--serial", "65536", "read"}, "--serial takes a number from 0 to 65535"},
        {{"--serial", "1", "list"}, "--serial applies to read and write only"},
        {{"-o", "file", "list"}, "-o applies to read only"},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Run(c.arguments);
        const std::string line = std::string("pilvo-cli: ") + c.message + "\n";
        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE) << line;
        EXPECT_EQ(outcome.err, line);
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(Platform().m_WatchStarts, 0) << "no command line error looks for devices";
}

TEST_F(PilvoCliTest, HelpAndVersionGoToStandardOutput)
{
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, dxPilvoCli::Usage());
    for (const char* command : {"list", "read [-o FILE]", "write FILE", "show FILE", "encode FILE",
                                "decode HEX", "--serial N", "--version"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("pilvo-cli ", 0), 0u) << version.out;
}

TEST_F(PilvoCliTest, DecodePrintsTheDocumentOfTheRecordOverTheDefaults)
{
    const std::string hex = "07 00 00 0a 00 00 00 ff 00000000 02000000 0500"
                            "5261636b2033000000000000000000000000 020000000001 e903"
                            "0101070300000000 0202120200000000";
    const Outcome outcome = Run({"decode", hex});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<PilvoConfig version=\"1.0\">\n"
              "  <Pilvo>\n"
              "    <Generic Name=\"Rack 3\" IP_Address=\"10.0.0.7\" Subnet_Mask=\"255.0.0.0\" "
              "DHCP_Server_Enabled=\"True\" Remote_Enabled=\"False\" LED_Address=\"5\"/>\n"
              "    <Port_1 Mode=\"True\" Universe_ID=\"7\" Universe_Type=\"1\"/>\n"
              "    <Port_2 Mode=\"False\" Universe_ID=\"18\" Universe_Type=\"0\"/>\n"
              "  </Pilvo>\n"
              "</PilvoConfig>\n");
}

TEST_F(PilvoCliTest, DecodeReadsShortReportsAndRejectsWhatIsNoRecord)
{
    const std::string record = "0700000a000000ff00000000020000000500"
                               "5261636b2033000000000000000000000000020000000001e903"
                               "01010703000000000202120200000000";
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string err;
        std::string sameAs; // the record whose document is printed
    } cases[] = {
        {{"decode", record + "ffffffff"}, 0, "", record},
        {{"decode", "07 00", "00 0a"},
         0,
         "pilvo-cli: a short report of 4 bytes; the missing bytes read as 0\n",
         "0700000a" + std::string(112, '0')},
        {{"decode", record + "ffffffff" + "00"},
         2,
         "pilvo-cli: decode: 65 bytes; a report holds at most 64\n",
         ""},
        {{"decode", "070"}, 2, "pilvo-cli: decode: an odd number of hexadecimal digits\n", ""},
        {{"decode", "07 0g"}, 2, "pilvo-cli: decode: 'g' is not a hexadecimal digit\n", ""},
        {{"decode", "  "}, 2, "pilvo-cli: decode: no bytes given\n", ""},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments[1];
        EXPECT_EQ(outcome.err, c.err) << c.arguments[1];
        const std::string expected =
            c.sameAs.empty() ? std::string() : Run({"decode", c.sameAs}).out;
        EXPECT_EQ(outcome.out, expected) << c.arguments[1];
    }
}

TEST_F(PilvoCliTest, DecodedNameWithControlCharactersStaysWellFormed)
{
    // Name "A\x01" "B".
    const Outcome outcome = Run({"decode", std::string(36, '0') + "410142"});
    ASSERT_EQ(outcome.status, 0);
    dxPilvoConfig config;
    EXPECT_EQ(config.ReadText(outcome.out), dxPilvoConfig::ACCEPTED) << config.GetReason();
    EXPECT_NE(outcome.out.find("Name=\"A?B\""), std::string::npos) << outcome.out;
}

TEST_F(PilvoCliTest, EncodeMapsTheFileOverAnAllZeroRecord)
{
    const Outcome outcome = Run({"encode", File("stage.plv", STAGE_CONFIG)});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_EQ(outcome.out.size(), 121u) << outcome.out;
    EXPECT_EQ(outcome.out.back(), '\n');
    Bytes record;
    for (std::size_t index = 0; index + 1 < outcome.out.size(); index += 2)
        record.push_back(
            static_cast<unsigned char>(std::stoi(outcome.out.substr(index, 2), nullptr, 16)));
    EXPECT_TRUE(BytesEqual(StageRecordOver(Bytes(60, 0)), record));
    EXPECT_EQ(outcome.out.find_first_not_of("0123456789abcdef\n"), std::string::npos);
}

TEST_F(PilvoCliTest, ShowPrintsTheSettingsAndThePortSummaries)
{
    const Outcome outcome = Run({"show", File("stage.plv", STAGE_CONFIG)});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Name:           Stage\n"
                           "IP address:     192.168.1.10\n"
                           "Subnet mask:    255.255.255.0\n"
                           "DHCP server:    disabled\n"
                           "Remote control: enabled\n"
                           "LED address:    258\n"
                           "Port 1:         Output Strand Shownet Universe 5\n"
                           "Port 2:         Input sACN Universe 1000\n");
}

TEST_F(PilvoCliTest, FileCommandsRejectWhatTheLoadPageRejects)
{
    const std::string pilvo = "<Pilvo><Generic Name=\"X\"/></Pilvo>";
    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {
        {m_Directory + "/missing.plv", "no such file"},
        {File("v2.plv", "<PilvoConfig version=\"2.0\">" + pilvo + "</PilvoConfig>"),
         "Wrong file version"},
        {File("other.plv", "<Other version=\"1.0\"/>"),
         "not a Pilvo configuration (root element \"Other\")"},
        {File("broken.plv", "<PilvoConfig version=\"1.0\">"),
         "not well-formed XML (line 1: no element found)"},
    };
    for (const std::string command : {"show", "encode", "write"})
    {
        for (const auto& c : cases)
        {
            const Outcome outcome = Run({command, c.path});
            EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE) << command << " " << c.path;
            EXPECT_EQ(outcome.err, "pilvo-cli: " + c.path + ": " + c.reason + "\n");
            EXPECT_EQ(outcome.out, "");
        }
    }
    EXPECT_EQ(Platform().m_WatchStarts, 0) << "a rejected file is refused before any device";
}

TEST_F(PilvoCliTest, ListShowsEveryDeviceAndWhyOneCannotBeOpened)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    SimulatedHidNode denied;
    denied.openFailure = wxString("permission denied");
    Platform().Plug("/dev/hidraw1", denied);
    Plug("/dev/hidraw2", DeviceRecord(1003));

    const Outcome outcome = Run({"list"});

    EXPECT_EQ(outcome.out, "/dev/hidraw0\t1001\tRack 3\n"
                           "/dev/hidraw1\t-\tpermission denied\n"
                           "/dev/hidraw2\t1003\tRack 3\n");
    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << "one device could not be read";
}

TEST_F(PilvoCliTest, DeviceCommandsWithoutADeviceFailWithStatusOne)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"list"}, {"read"}, {"write", File("s.plv", STAGE_CONFIG)}})
    {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << arguments[0];
        EXPECT_EQ(outcome.err, "pilvo-cli: no Pilvo found\n") << arguments[0];
        EXPECT_EQ(outcome.out, "");
        // The watch is the platform's for the whole process, as in the
        // program; the next case gets a fresh one.
        Reinstall();
    }
}

TEST_F(PilvoCliTest, ReadWritesTheDocumentTheSavePageWouldWrite)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    const Outcome toOutput = Run({"read"});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, DocumentOf(DeviceRecord(1001)));

    Reinstall();
    Plug("/dev/hidraw0", DeviceRecord(1001));
    const std::string path = m_Directory + "/read.plv";
    const Outcome toFile = Run({"read", "-o", path});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadWhole(path), DocumentOf(DeviceRecord(1001)));
}

TEST_F(PilvoCliTest, SerialChoosesAmongSeveralDevicesWhichOtherwiseMustBeChosen)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    Plug("/dev/hidraw1", DeviceRecord(1002));

    const Outcome unchosen = Run({"read"});
    EXPECT_EQ(unchosen.status, dxPilvoCli::EXIT_USAGE);
    EXPECT_EQ(unchosen.err, "pilvo-cli: 2 Pilvos are attached; choose one with --serial\n");
    EXPECT_EQ(unchosen.out, "");
}

TEST_F(PilvoCliTest, SerialReadsTheChosenDeviceOrSaysWhichWereFound)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--serial", "1002", "read"}, 0, DocumentOf(DeviceRecord(1002)), ""},
        {{"read", "--serial", "1001"}, 0, DocumentOf(DeviceRecord(1001)), ""},
        {{"--serial", "7", "read"},
         1,
         "",
         "pilvo-cli: no Pilvo with serial 7 (found 1001, 1002)\n"},
    };
    for (const auto& c : cases)
    {
        Reinstall();
        Plug("/dev/hidraw0", DeviceRecord(1001));
        Plug("/dev/hidraw1", DeviceRecord(1002));

        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments[1];
        EXPECT_EQ(outcome.out, c.out) << c.arguments[1];
        EXPECT_EQ(outcome.err, c.err) << c.arguments[1];
    }
}

// The simulated device answers with the same record throughout, here the
// one the file makes of its own, so that the read-back verifies. Under
// pilvo-sim, whose devices store what is written, the end-to-end test writes
// a file unlike the device's record.
TEST_F(PilvoCliTest, WriteProgramsTheFileOverTheDevicesRecordAndVerifiesIt)
{
    const auto device = Plug("/dev/hidraw0", StageRecordOver(DeviceRecord(1001)));

    const Outcome outcome = Run({"write", File("stage.plv", STAGE_CONFIG)});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "programmed and verified serial 1001\n");
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_TRUE(BytesEqual(StageRecordOver(DeviceRecord(1001)), LastRecordWritten(*device)));
    EXPECT_EQ(device->requested.size(), 3u) << "read, check before the write, read back";
}

TEST_F(PilvoCliTest, WriteReportsAFailedTransferOrAFailedVerification)
{
    const std::string path = File("stage.plv", STAGE_CONFIG);
    const struct
    {
        const char* what;
        std::optional<int> writeResult;
        Bytes answers; // what the device answers with throughout
        std::string err;
    } cases[] = {
        {"a failed write", -1, StageRecordOver(DeviceRecord(1001)),
         "pilvo-cli: serial 1001: writing the settings failed\n"},
        {"a device that keeps its settings", std::nullopt, DeviceRecord(1001),
         "pilvo-cli: serial 1001: the settings read back differ at offsets 0, 1, 2, 3, 5, 6, "
         "12, 16, 17, 18, 19, 20, 21, 22, 23, 44, 45, 46, 47, 52, 53, 54, 55\n"},
    };
    for (const auto& c : cases)
    {
        Reinstall();
        SimulatedHidNode behaviour;
        behaviour.featureReport = c.answers;
        behaviour.writeResult = c.writeResult;
        const auto device = static_cast<SimulatedHidPlatform&>(bxHidPlatform::Get())
                                .Plug("/dev/hidraw0", behaviour);

        const Outcome outcome = Run({"write", path});

        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << c.what;
        EXPECT_EQ(outcome.err, c.err) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(device->sent.size(), 1u) << c.what;
    }
}

TEST_F(PilvoCliTest, DeviceWhoseRecordCannotBeReadIsNotWritten)
{
    SimulatedHidNode behaviour;
    behaviour.featureReport = DeviceRecord(1001);
    behaviour.readResult = -1;
    const auto device = Platform().Plug("/dev/hidraw0", behaviour);

    const Outcome outcome = Run({"write", File("stage.plv", STAGE_CONFIG)});

    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE);
    EXPECT_EQ(outcome.err, "pilvo-cli: /dev/hidraw0: the settings could not be read\n");
    EXPECT_TRUE(device->sent.empty());
}
} // namespace
