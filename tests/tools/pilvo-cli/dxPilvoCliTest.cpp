// pilvo-cli's commands run in the test process against the simulated HID
// platform: exit statuses and messages, the documents and records it prints,
// what reaches the devices, and that nothing reaches them from a file whose
// values would not arrive as written.
#include "ByteDiff.h"
#include "WholeFile.h"
#include "ScratchDirectory.h"
#include "SimulatedHidPlatform.h"
#include "dxDeviceSettings.h"
#include "dxJsonWriter.h"
#include "dxPilvo.h"
#include "dxPilvoCli.h"
#include "dxPilvoConfig.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Announces the devices present at the start of the watch from the event
// loop, in one queued call, as the hidapi + udev platform does.
class AnnouncingPlatform : public SimulatedHidPlatform
{
protected:
    // The base method starts the watch. Only when it succeeds is RunEventLoop queued through
    // CallAfter, so devices plugged before the run are announced once the application's queued
    // calls are processed, not inside StartWatch.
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
    // The serial number is split into its little-endian bytes for offsets 42 and 43: 1001 gives
    // low 233 and high 3.
    const auto low = static_cast<unsigned char>(serial);
    const auto high = static_cast<unsigned char>(serial >> 8);
    // clang-format off
    return {
        7, 0, 0, 10,   0, 0, 0, 255,                        // IPAddress, SubnetMask
        0, 0, 0, 0,    2, 0, 0, 0,                          // Reserved1, Flags: DHCP server
        5, 0,                                               // LEDAddress
        'R', 'a', 'c', 'k', ' ', '3', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // Name
        0x02, 0, 0, 0, 0, 1,                                // MACAddress
        low, high,                                          // SerialNumber
        1, 1, 7, 3, 0, 0, 0, 0,                             // Port1: input, sACN 7 (0x307)
        2, 2, 0x12, 2, 0, 0, 0, 0,                          // Port2: output, Art-Net 0x12 (0x212)
    };
    // clang-format on
}

// The configuration the tests load: every value away from DeviceRecord's.
const std::map<std::string, std::string> STAGE = {
    {"Generic Name", "Stage"},
    {"Generic IP_Address", "192.168.1.10"},
    {"Generic Subnet_Mask", "255.255.255.0"},
    {"Generic DHCP_Server_Enabled", "False"},
    {"Generic Remote_Enabled", "True"},
    {"Generic LED_Address", "258"},
    {"Port_1 Mode", "False"},
    {"Port_1 Universe_ID", "5"},
    {"Port_1 Universe_Type", "2"},
    {"Port_2 Mode", "True"},
    {"Port_2 Universe_ID", "1000"},
    {"Port_2 Universe_Type", "1"},
};
// A replacement that leaves the attribute out.
const std::string OMIT = "(omitted)";

// STAGE as a file, with changes by "Element Attribute".
std::string StageConfig(const std::map<std::string, std::string>& changes = {})
{
    // Changes overwrite STAGE entries by key; only the attribute names listed in the calls below
    // are ever written to the file.
    std::map<std::string, std::string> values = STAGE;
    for (const auto& change : changes)
        values[change.first] = change.second;
    const auto attributes =
        [&values](const std::string& element, std::initializer_list<const char*> names)
    {
        std::string text;
        for (const char* name : names)
        {
            // Values go into the XML as given, without escaping, so a case can place an entity
            // such as &#9; directly into an attribute.
            const std::string& value = values[element + " " + name];
            if (value != OMIT)
                text += std::string(" ") + name + "=\"" + value + "\"";
        }
        return text;
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<PilvoConfig version=\"1.0\">\n"
           "  <Pilvo>\n"
           "    <Generic" +
           attributes("Generic", {"Name", "IP_Address", "Subnet_Mask", "DHCP_Server_Enabled",
                                  "Remote_Enabled", "LED_Address"}) +
           "/>\n"
           "    <Port_1" +
           attributes("Port_1", {"Mode", "Universe_ID", "Universe_Type"}) +
           "/>\n"
           "    <Port_2" +
           attributes("Port_2", {"Mode", "Universe_ID", "Universe_Type"}) +
           "/>\n"
           "  </Pilvo>\n"
           "</PilvoConfig>\n";
}

// STAGE's values over the record of a device.
Bytes StageRecordOver(const Bytes& device)
{
    // clang-format off
    Bytes record = {
        10, 1, 168, 192,   0, 255, 255, 255,                // IPAddress, SubnetMask
        0, 0, 0, 0,        1, 0, 0, 0,                      // Reserved1, Flags: remote control
        2, 1,                                               // LEDAddress 258
        'S', 't', 'a', 'g', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // Name
        0, 0, 0, 0, 0, 0,   0, 0,                           // MACAddress, SerialNumber: the device's
        2, 2, 5, 1, 0, 0, 0, 0,                             // Port1: output, Shownet 5 (0x105)
        1, 1, 0xE8, 6, 0, 0, 0, 0,                          // Port2: input, sACN 1000 (0x6E8)
    };
    // clang-format on
    std::copy(device.begin() + 36, device.begin() + 44, record.begin() + 36);
    // Bytes 36 to 43, the MAC address and serial number, were copied from the device just above
    // because the file carries neither.
    return record;
}

// Exit status and each stream's text are kept separately, so a test can check that a message went
// to the right stream.
struct Outcome
{
    int status;
    std::string out;
    std::string err;
};

// A stream buffer whose writes fail, as standard output on a full disk.
class FullBuffer : public std::streambuf
{
protected:
    // With no buffer set, every character reaches overflow, and returning eof makes each write
    // fail and sets badbit on the ostream that uses this buffer.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// Each case runs with an announcing simulated platform, backups redirected into the scratch
// directory and the time zone fixed to UTC; the destructor restores the environment and then the
// previous platform.
class PilvoCliTest : public ::testing::Test
{
protected:
    PilvoCliTest()
    {
        // Install returns the platform it replaces; that platform is kept so it can be put back at
        // teardown.
        m_Previous = bxHidPlatform::Install(std::make_unique<AnnouncingPlatform>());
        // Backups go into the scratch directory, never the user's.
        const char* state = std::getenv("XDG_STATE_HOME");
        // A value is remembered only when it was set, so teardown can unset a variable that was
        // absent before instead of leaving it empty.
        if (state)
            m_PreviousState = state;
        ::setenv("XDG_STATE_HOME", m_Directory.File("state").c_str(), 1);
        // Backups are named after the local time.
        const char* zone = std::getenv("TZ");
        if (zone)
            m_PreviousZone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    ~PilvoCliTest() override
    {
        if (m_PreviousState)
            ::setenv("XDG_STATE_HOME", m_PreviousState->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        if (m_PreviousZone)
            ::setenv("TZ", m_PreviousZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        bxHidPlatform::Install(std::move(m_Previous));
    }

    // Short: the cases without a device wait this long for one.
    static constexpr int WAIT_MS = 300;
    // The time backups are named after: 2025-01-31 14:25:01 UTC.
    static constexpr std::time_t TIME = 1738333501;

    // Each run gets fresh string streams and the fixed TIME, so outputs compare whole and backup
    // names are predictable; input feeds the commands that read "-" from standard input.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        // WAIT_MS bounds how long the tool waits for a device to appear, which keeps the no-device
        // cases short.
        dxPilvoCli cli(in, out, err, WAIT_MS);
        cli.SetTime(TIME);
        const int status = cli.Run(arguments);
        return {status, out.str(), err.str()};
    }

    // The platform now installed, which a case may have replaced.
    static SimulatedHidPlatform& Platform()
    {
        // The cast holds as long as every installed platform derives from SimulatedHidPlatform, as
        // AnnouncingPlatform and ChangingPlatform do.
        return static_cast<SimulatedHidPlatform&>(bxHidPlatform::Get());
    }

    // A fresh platform, with a watch not yet set up, as a new process has.
    static void Reinstall() { bxHidPlatform::Install(std::make_unique<AnnouncingPlatform>()); }

    // The shared node is returned, so a test can later inspect what was sent to it and which reads
    // it served; featureReport is the record the device answers reads with.
    static std::shared_ptr<SimulatedHidNode> Plug(const std::string& node, const Bytes& record)
    {
        SimulatedHidNode device;
        device.featureReport = record;
        return Platform().Plug(node, device);
    }

    std::string File(const std::string& name, const std::string& contents)
    {
        const std::string path = m_Directory.File(name);
        // Binary mode keeps the contents byte for byte, including a name given in non-ASCII bytes.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // The document the save page writes for a device holding record.
    static std::string DocumentOf(const Bytes& record)
    {
        // The record is decoded into the settings and then copied into the properties, in that
        // order, before the text is produced.
        dxPilvo pilvo;
        pilvo.m_Settings.Decode(record.data());
        pilvo.ApplySettingsToProperties();
        return dxPilvoConfig::ToText(pilvo);
    }

    // The 60 record bytes of the last report written to a device.
    static Bytes LastRecordWritten(const SimulatedHidNode& device)
    {
        // A device that received nothing gives an empty record, so back() is never called on an
        // empty list.
        if (device.sent.empty())
            return {};
        const Bytes& report = device.sent.back();
        // Byte 0 of each sent report is the report id, so the record is bytes 1 to SIZE.
        return Bytes(report.begin() + 1, report.begin() + 1 + dxDeviceSettings::SIZE);
    }

    // This is where backups land, given the XDG_STATE_HOME the constructor points into the scratch
    // directory.
    std::string BackupDirectory() const { return m_Directory.File("state/pilvo/backups"); }

    // One scratch directory per case holds the test's files, the state directory and the backups.
    ScratchDirectory m_Directory;

private:
    std::unique_ptr<bxHidPlatform> m_Previous;
    std::optional<std::string> m_PreviousState;
    std::optional<std::string> m_PreviousZone;
};

// The names in directory, sorted.
std::vector<std::string> Names(const std::string& directory)
{
    // A directory that cannot be opened gives an empty list, which the tests read as "no backups".
    std::vector<std::string> names;
    if (DIR* stream = ::opendir(directory.c_str()))
    {
        while (const dirent* entry = ::readdir(stream))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(stream);
    }
    // readdir returns entries in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

const std::string HINT = "Try 'pilvo-cli --help' for more information.\n";

// Every malformed command line must exit with the usage status, write one reason line and the hint
// to standard error, write nothing to standard output and never look for devices.
TEST_F(PilvoCliTest, RejectsBadCommandLinesWithTheReasonAndAHint)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--"}, "no command given"},
        {{"frob"}, "unknown command frob"},
        {{"--frob", "list"}, "unknown option --frob"},
        {{"-x", "list"}, "unknown option -x"},
        {{"list", "extra"}, "list takes no argument"},
        {{"write"}, "write takes one FILE"},
        {{"show", "a", "b"}, "show takes at most one FILE"},
        {{"decode"}, "decode takes the record in hexadecimal"},
        {{"read", "--serial"}, "--serial needs a value"},
        {{"--serial", "x", "read"}, "--serial takes a number from 0 to 65535"},
        {{"--serial=65536", "read"}, "--serial takes a number from 0 to 65535"},
        {{"--json=yes", "list"}, "--json takes no value"},
        {{"--serial", "1", "list"}, "--serial applies to read, write and show without a FILE only"},
        {{"--serial", "1", "show", "a.plv"},
         "--serial applies to read, write and show without a FILE only"},
        {{"-o", "file", "list"}, "-o applies to read only"},
        {{"--json", "write", "a.plv"}, "--json applies to list, read and show only"},
        {{"--partial", "read"}, "--partial applies to write and show FILE only"},
        {{"--force", "show", "a.plv"}, "--force applies to write only"},
        {{"--dry-run", "read"}, "--dry-run applies to write only"},
        {{"--no-backup", "encode", "a.plv"}, "--no-backup applies to write only"},
        {{"--force", "--partial", "write", "a.plv"},
         "--force and --partial cannot be combined: --force reads a missing value as 0, "
         "--partial keeps the device's"},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Run(c.arguments);
        const std::string expected = std::string("pilvo-cli: ") + c.message + "\n" + HINT;
        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE) << expected;
        EXPECT_EQ(outcome.err, expected);
        EXPECT_EQ(outcome.out, "");
    }
    // The platform is installed once for the whole test, so this count covers every case in the
    // loop.
    EXPECT_EQ(Platform().m_WatchStarts, 0) << "no command line error looks for devices";
}

TEST_F(PilvoCliTest, BareCallGivesTheSynopsisAndAHint)
{
    const Outcome outcome = Run({});
    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE);
    EXPECT_EQ(outcome.err, "usage: pilvo-cli [OPTIONS] COMMAND [ARGUMENTS]\n" + HINT);
    EXPECT_EQ(outcome.out, "");
}

TEST_F(PilvoCliTest, HelpAndVersionGoToStandardOutputInEitherSpelling)
{
    for (const char* help : {"--help", "-h"})
    {
        // Help is honoured even after a command: with list before it, the usage text still goes to
        // standard output and the status is 0.
        const Outcome outcome = Run({"list", help});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, dxCliOptions::Usage());
    }
    const Outcome help = Run({"-h"});
    // Each command and option spelling must appear somewhere in the help text.
    for (const char* text : {"list", "read", "show [FILE]", "write FILE", "encode FILE",
                             "decode HEX", "--serial N", "-o, --output FILE", "--json", "--partial",
                             "--force", "--dry-run", "--no-backup", "-V, --version"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;

    for (const char* version : {"--version", "-V"})
    {
        const Outcome outcome = Run({version});
        EXPECT_EQ(outcome.status, 0);
        // The expected line is built from the same version macro, so the test does not depend on
        // its value.
        EXPECT_EQ(outcome.out, std::string("pilvo-cli ") + PILVO_VERSION + "\n");
    }
}

TEST_F(PilvoCliTest, DoubleDashEndsTheOptionsSoAFileMayStartWithADash)
{
    File("-stage.plv", StageConfig());
    // The file name is relative, so the run happens inside the scratch directory; the directory is
    // changed back right after the run, before any check can fail.
    ASSERT_EQ(::chdir(m_Directory.Path().c_str()), 0);
    // "--" makes the next argument a FILE even though it starts with a dash.
    const Outcome outcome = Run({"show", "--", "-stage.plv"});
    ASSERT_EQ(::chdir("/"), 0);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Stage"), std::string::npos);
}

TEST_F(PilvoCliTest, AFailedWriteToStandardOutputIsAFailure)
{
    FullBuffer full;
    std::ostream out(&full);
    std::istringstream in;
    std::ostringstream err;
    // --version on its own succeeds, so only the failed write to standard output can give the
    // non-zero status.
    const int status = dxPilvoCli(in, out, err, WAIT_MS).Run({"--version"});

    EXPECT_EQ(status, dxPilvoCli::EXIT_DEVICE);
    // rfind from position 0 checks that the message starts with this prefix; the rest is the
    // system's error text.
    EXPECT_EQ(err.str().rfind("pilvo-cli: cannot write to standard output: ", 0), 0u) << err.str();
}

TEST_F(PilvoCliTest, DecodePrintsTheDocumentOfTheRecordOverTheDefaults)
{
    // Spaces split the argument into groups of different lengths, and each group must hold whole
    // bytes.
    const std::string hex = "07 00 00 0a 00 00 00 ff 00000000 02000000 0500"
                            "5261636b2033000000000000000000000000 020000000001 e903"
                            "0101070300000000 0202120200000000";
    const Outcome outcome = Run({"decode", hex});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // Mode True stands for an input port and False for an output port, as the write refusals below
    // spell out.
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
    // The record is 60 bytes, 120 hexadecimal digits, without spaces.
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
         "pilvo-cli: warning: a short report of 4 bytes; the missing bytes read as 0\n",
         "0700000a" + std::string(112, '0')},
        {{"decode", "07"},
         0,
         "pilvo-cli: warning: a short report of 1 byte; the missing bytes read as 0\n",
         "07" + std::string(118, '0')},
        {{"decode", record + "ffffffff" + "00"},
         2,
         "pilvo-cli: decode: 65 bytes; a report holds at most 64\n",
         ""},
        {{"decode", "070"},
         2,
         "pilvo-cli: decode: \"070\" is not whole bytes: an odd number of hexadecimal digits\n",
         ""},
        {{"decode", "0 a"},
         2,
         "pilvo-cli: decode: \"0\" is not whole bytes: an odd number of hexadecimal digits\n",
         ""},
        {{"decode", "07 0g"}, 2, "pilvo-cli: decode: 'g' is not a hexadecimal digit\n", ""},
        {{"decode", "  "}, 2, "pilvo-cli: decode: no bytes given\n", ""},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments[1];
        EXPECT_EQ(outcome.err, c.err) << c.arguments[1];
        // The expected text comes from decoding sameAs in a second run, so the padded cases are
        // checked against the zero-filled record rather than a written-out document.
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
    // Parsing the printed document with the configuration reader shows it is still well formed;
    // the control byte comes out as "?".
    EXPECT_EQ(config.ReadText(outcome.out), dxPilvoConfig::ACCEPTED) << config.GetReason();
    EXPECT_NE(outcome.out.find("Name=\"A?B\""), std::string::npos) << outcome.out;
}

// encode mirrors the record mapping: the lenient reading, as documented.
TEST_F(PilvoCliTest, EncodeMapsTheFileOverAnAllZeroRecordLeniently)
{
    const Outcome outcome = Run({"encode", File("stage.plv", StageConfig())});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // 60 bytes print as 120 hexadecimal digits plus a newline, hence 121 characters.
    ASSERT_EQ(outcome.out.size(), 121u) << outcome.out;
    Bytes record;
    // The loop stops at the trailing newline because index + 1 must still lie inside the string:
    // index 120 fails 121 < 121.
    for (std::size_t index = 0; index + 1 < outcome.out.size(); index += 2)
        record.push_back(
            static_cast<unsigned char>(std::stoi(outcome.out.substr(index, 2), nullptr, 16)));
    // Over an all-zero record, the MAC address and serial number stay zero.
    EXPECT_TRUE(BytesEqual(StageRecordOver(Bytes(60, 0)), record));

    const Outcome lenient =
        Run({"encode", File("sacn.plv", StageConfig({{"Port_2 Universe_Type", "sACN"}}))});
    EXPECT_EQ(lenient.status, 0);
    EXPECT_EQ(lenient.err, "");
    // 2 * 54 is the text position of byte 54, the low byte of port 2's universe; "0002" is low 0
    // and high 2, which the record comments above write as universe 0 of the type named in the
    // message.
    EXPECT_EQ(lenient.out.substr(2 * 54, 4), "0002") << "read as Art-Net 0, as the load page does";
}

TEST_F(PilvoCliTest, ShowPrintsTheSettingsAndThePortSummaries)
{
    const Outcome outcome = Run({"show", File("stage.plv", StageConfig())});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "Name:           Stage\n"
                           "IP address:     192.168.1.10\n"
                           "Subnet mask:    255.255.255.0\n"
                           "DHCP server:    disabled\n"
                           "Remote control: enabled\n"
                           "LED address:    258 (RGB LED)\n"
                           "Port 1:         Output Strand Shownet Universe 5\n"
                           "Port 2:         Input sACN Universe 1000\n");

    const Outcome artNet = Run(
        {"show", File("artnet.plv",
                      StageConfig({{"Port_1 Universe_Type", "0"}, {"Port_1 Universe_ID", "18"}}))});
    // A universe ID of type 0 is shown one higher, with the ID as the file counts it after the
    // semicolon.
    EXPECT_NE(artNet.out.find("Port 1:         Output Art-Net Universe 19 (1-2); Universe_ID 18, "
                              "counted from 0\n"),
              std::string::npos)
        << artNet.out;
}

// The values a hand-edited file gets to the device, with a warning for each
// that would not arrive as written.
TEST_F(PilvoCliTest, ShowPrintsTheValuesAsTheyReachTheDeviceAndWarnsOfEachChange)
{
    // Each changed value either cannot reach the device as written or is a type given by name;
    // show still exits 0 and warns only of the values it must change.
    const std::string path = File("edited.plv", StageConfig({{"Generic IP_Address", "300.1.2.3"},
                                                             {"Generic LED_Address", "70000"},
                                                             {"Port_1 Universe_Type", "sACN"},
                                                             {"Port_1 Universe_ID", "7"},
                                                             {"Port_2 Universe_Type", "Foo"}}));
    const Outcome outcome = Run({"show", path});

    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "pilvo-cli: warning: " + path +
                  ": Generic IP_Address=\"300.1.2.3\": allowed: four numbers from 0 to 255 "
                  "joined by dots, like 192.168.1.10\n"
                  "pilvo-cli: warning: " +
                  path +
                  ": Generic LED_Address=\"70000\": allowed: a whole number from 0 to 512 (0: "
                  "status LED)\n"
                  "pilvo-cli: warning: " +
                  path +
                  ": Port_2 Universe_Type=\"Foo\": allowed: 0 or Art-Net, 1 or sACN, 2 or "
                  "Shownet\n");
    // An IP part of 300 keeps only its low byte: 300 - 256 = 44, which is what the device would
    // receive.
    EXPECT_NE(outcome.out.find("IP address:     44.1.2.3\n"), std::string::npos) << outcome.out;
    // The device gets no address above 512: the highest instead.
    EXPECT_NE(outcome.out.find("LED address:    512 (RGB LED)\n"), std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("Port 1:         Output sACN Universe 7\n"), std::string::npos)
        << "a type given by name passes";
    // "Foo" is read as type 0, for which 1000 is no valid ID, so the shown universe is the one of
    // ID 0.
    EXPECT_NE(outcome.out.find("Port 2:         Input Art-Net Universe 1 (0-0)"), std::string::npos)
        << "1000 is no Art-Net ID: corrected to 0 when written";
}

TEST_F(PilvoCliTest, ShowSaysWhichValuesTheFileLeavesToTheDevice)
{
    // Plain show warns of each missing attribute, and each warning points to --partial.
    const std::string path = File("partial.plv", StageConfig({{"Generic Name", OMIT},
                                                              {"Port_2 Universe_Type", OMIT},
                                                              {"Port_2 Mode", OMIT}}));
    const Outcome strict = Run({"show", path});
    EXPECT_EQ(strict.err, "pilvo-cli: warning: " + path +
                              ": Generic Name is missing (--partial keeps the device's value)\n"
                              "pilvo-cli: warning: " +
                              path +
                              ": Port_2 Mode is missing (--partial keeps the device's value)\n"
                              "pilvo-cli: warning: " +
                              path +
                              ": Port_2 Universe_Type is missing (--partial keeps the device's "
                              "value)\n");

    // With --partial, missing values are expected to come from the device, so show marks them as
    // not in the file and warns of nothing.
    const Outcome partial = Run({"show", "--partial", path});
    EXPECT_EQ(partial.status, 0);
    EXPECT_EQ(partial.err, "");
    EXPECT_NE(partial.out.find("Name:           the device's value (not in the file)\n"),
              std::string::npos)
        << partial.out;
    EXPECT_NE(partial.out.find("Port 2:         universe ID 1000; the rest is the device's (not "
                               "in the file)\n"),
              std::string::npos)
        << partial.out;
}

TEST_F(PilvoCliTest, ShowReadsAFileFromStandardInput)
{
    // "-" reads the file from standard input, and the output must equal showing the same text from
    // a file.
    const Outcome outcome = Run({"show", "-"}, StageConfig());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, Run({"show", File("stage.plv", StageConfig())}).out);
}

TEST_F(PilvoCliTest, ShowJsonHasTheSettingsAndTheProblems)
{
    // An invalid mode and a missing ID give the two kinds of problem entry: one with its value and
    // missing false, one with a null value and missing true.
    const std::string path =
        File("edited.plv", StageConfig({{"Port_1 Mode", "Input"}, {"Port_2 Universe_ID", OMIT}}));
    const Outcome outcome = Run({"show", "--json", path});

    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "{\n"
                           "  \"file\": \"" +
                               path +
                               "\",\n"
                               "  \"settings\": {\n"
                               "    \"name\": \"Stage\",\n"
                               "    \"ip_address\": \"192.168.1.10\",\n"
                               "    \"subnet_mask\": \"255.255.255.0\",\n"
                               "    \"dhcp_server\": false,\n"
                               "    \"remote_control\": true,\n"
                               "    \"led_address\": 258,\n"
                               "    \"port1\": {\n"
                               "      \"mode\": \"output\",\n"
                               "      \"universe_type\": \"Shownet\",\n"
                               "      \"universe_id\": 5\n"
                               "    },\n"
                               "    \"port2\": {\n"
                               "      \"mode\": \"input\",\n"
                               "      \"universe_type\": \"sACN\",\n"
                               "      \"universe_id\": null\n"
                               "    }\n"
                               "  },\n"
                               "  \"problems\": [\n"
                               "    {\n"
                               "      \"where\": \"Port_1 Mode\",\n"
                               "      \"value\": \"Input\",\n"
                               "      \"missing\": false,\n"
                               "      \"reason\": \"allowed: True (input) or False (output)\"\n"
                               "    },\n"
                               "    {\n"
                               "      \"where\": \"Port_2 Universe_ID\",\n"
                               "      \"value\": null,\n"
                               "      \"missing\": true,\n"
                               "      \"reason\": \"allowed: a whole number in the range of the "
                               "port's universe type\"\n"
                               "    }\n"
                               "  ]\n"
                               "}\n");
}

TEST_F(PilvoCliTest, FileCommandsRejectWhatTheLoadPageRejects)
{
    // A valid body placed under a wrong version, so that only the version is at fault in that
    // case.
    const std::string pilvo = "<Pilvo><Generic Name=\"X\"/></Pilvo>";
    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {
        {m_Directory.File("missing.plv"), "no such file"},
        {File("v2.plv", "<PilvoConfig version=\"2.0\">" + pilvo + "</PilvoConfig>"),
         "Wrong file version"},
        {File("other.plv", "<Other version=\"1.0\"/>"),
         "not a Pilvo configuration (root element \"Other\")"},
        {File("broken.plv", "<PilvoConfig version=\"1.0\">"),
         "not well-formed XML (line 1: no element found)"},
    };
    // The same file faults refuse show, encode and write alike, with the usage status and the path
    // before the reason.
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
    // The count covers all twelve runs, since the platform is installed once for the test.
    EXPECT_EQ(Platform().m_WatchStarts, 0) << "a rejected file is refused before any device";
}

// Each of these went to the device as another value, with status 0, before
// the strict reading.
TEST_F(PilvoCliTest, WriteRefusesAFileWhoseValuesWouldNotArriveAsWrittenAndTouchesNoDevice)
{
    // Each case changes one attribute of the STAGE file, and the refusal quotes it as written with
    // what is allowed. Hexadecimal counts as no whole number, and 127 is the top for port 1's
    // type. Only the exact words True and False pass, so "1" and lowercase "true" are refused. The
    // entity becomes a real tab after parsing and is shown escaped as \t. Without --partial, a
    // missing value is itself a refusal.
    const struct
    {
        std::map<std::string, std::string> changes;
        std::string line;
    } cases[] = {
        {{{"Port_1 Universe_Type", "Foo"}},
         "Port_1 Universe_Type=\"Foo\": allowed: 0 or Art-Net, 1 or sACN, 2 or Shownet"},
        {{{"Port_2 Universe_ID", "99999999999"}},
         "Port_2 Universe_ID=\"99999999999\": allowed: a whole number from 1 to 63999 for sACN"},
        {{{"Port_2 Universe_ID", "-5"}},
         "Port_2 Universe_ID=\"-5\": allowed: a whole number from 1 to 63999 for sACN"},
        {{{"Port_1 Universe_ID", "0x10"}},
         "Port_1 Universe_ID=\"0x10\": allowed: a whole number from 0 to 127 for Shownet"},
        {{{"Generic IP_Address", "300.1.2.3"}},
         "Generic IP_Address=\"300.1.2.3\": allowed: four numbers from 0 to 255 joined by dots, "
         "like 192.168.1.10"},
        {{{"Generic Subnet_Mask", "abc"}},
         "Generic Subnet_Mask=\"abc\": allowed: four numbers from 0 to 255 joined by dots whose "
         "bits are ones, then zeros, like 255.255.255.0"},
        {{{"Generic Remote_Enabled", "1"}}, "Generic Remote_Enabled=\"1\": allowed: True or False"},
        {{{"Generic DHCP_Server_Enabled", "true"}},
         "Generic DHCP_Server_Enabled=\"true\": allowed: True or False"},
        {{{"Port_1 Mode", "Input"}},
         "Port_1 Mode=\"Input\": allowed: True (input) or False (output)"},
        {{{"Generic LED_Address", "70000"}},
         "Generic LED_Address=\"70000\": allowed: a whole number from 0 to 512 (0: status LED)"},
        {{{"Generic Name", "A name of twenty chars"}},
         "Generic Name=\"A name of twenty chars\": allowed: at most 16 characters, each a "
         "printable Latin-1 character (no tab or line break)"},
        {{{"Generic Name", "Tab&#9;here"}},
         "Generic Name=\"Tab\\there\": allowed: at most 16 characters, each a printable Latin-1 "
         "character (no tab or line break)"},
        {{{"Generic Name", "\xE6\x97\xA5\xE6\x9C\xAC"}},
         "Generic Name=\"\xE6\x97\xA5\xE6\x9C\xAC\": allowed: at most 16 characters, each a "
         "printable Latin-1 character (no tab or line break)"},
        {{{"Port_2 Universe_ID", OMIT}},
         "Port_2 Universe_ID is missing (--partial keeps the device's value)"},
    };
    // A device is plugged so that any report sent to it would show in sent; the same file path is
    // rewritten for each case.
    const auto device = Plug("/dev/hidraw0", DeviceRecord(1001));
    for (const auto& c : cases)
    {
        const std::string path = File("edited.plv", StageConfig(c.changes));
        const Outcome outcome = Run({"write", path});
        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE) << c.line;
        EXPECT_EQ(outcome.err, "pilvo-cli: " + path + ": " + c.line + "\n");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(Platform().m_WatchStarts, 0) << "refused before any device was looked for";
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(PilvoCliTest, WriteNamesEveryOffendingValueOnALineOfItsOwn)
{
    // Both problems go to standard error, each on its own line with the path, in the order they
    // appear in the file.
    const std::string path =
        File("edited.plv", StageConfig({{"Generic Name", OMIT}, {"Port_1 Mode", "yes"}}));
    const Outcome outcome = Run({"write", path});
    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE);
    EXPECT_EQ(outcome.err, "pilvo-cli: " + path +
                               ": Generic Name is missing (--partial keeps the device's value)\n"
                               "pilvo-cli: " +
                               path +
                               ": Port_1 Mode=\"yes\": allowed: True (input) or False (output)\n");
}

// The simulated device answers with the same record throughout, here the
// one the file makes of its own, so that the read-back verifies. Under
// pilvo-sim, whose devices store what is written, the end-to-end test writes
// a file unlike the device's record.
TEST_F(PilvoCliTest, WriteProgramsTheFileOverTheDevicesRecordVerifiesItAndKeepsABackup)
{
    const Bytes before = StageRecordOver(DeviceRecord(1001));
    const auto device = Plug("/dev/hidraw0", before);

    const Outcome outcome = Run({"write", File("stage.plv", StageConfig())});

    // The backup name is the serial number followed by TIME as a local time, which is UTC because
    // the constructor set TZ.
    const std::string backup = BackupDirectory() + "/1001-20250131T142501.plv";
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "programmed and verified serial 1001 (/dev/hidraw0)\n"
                           "previous settings kept in " +
                               backup + "\n");
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_TRUE(BytesEqual(StageRecordOver(DeviceRecord(1001)), LastRecordWritten(*device)));
    EXPECT_EQ(device->requested.size(), 3u) << "read, check before the write, read back";

    // The backup holds the device's settings from before the write, as the document a read would
    // print.
    EXPECT_EQ(ReadWhole(backup), DocumentOf(before)) << "the device's settings before the write";
    struct stat status;
    ASSERT_EQ(::stat(BackupDirectory().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "private to the user";
}

TEST_F(PilvoCliTest, BackupsNeverReplaceEachOtherAndNoBackupKeepsNone)
{
    const std::string path = File("stage.plv", StageConfig());
    // Three writes of the same file at the same fixed TIME: the second backup gets a "-2" suffix
    // instead of replacing the first, and the --no-backup run adds none.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"write", path}, {"write", path}, {"write", "--no-backup", path}})
    {
        Reinstall();
        Plug("/dev/hidraw0", StageRecordOver(DeviceRecord(1001)));
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
    }
    // Sorting puts the "-2" name first because '-' comes before '.' in ASCII.
    EXPECT_EQ(Names(BackupDirectory()),
              (std::vector<std::string>{"1001-20250131T142501-2.plv", "1001-20250131T142501.plv"}));
}

TEST_F(PilvoCliTest, WriteThatCannotKeepABackupWritesNothing)
{
    // A plain file where the state directory should be makes creating the backup directory fail
    // with "Not a directory", and the write stops before anything is sent.
    File("state", "a file where the state directory would be");
    const auto device = Plug("/dev/hidraw0", DeviceRecord(1001));

    const Outcome outcome = Run({"write", File("stage.plv", StageConfig())});

    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE);
    EXPECT_EQ(outcome.err, "pilvo-cli: serial 1001 (/dev/hidraw0): not written: the previous "
                           "settings cannot be kept as a backup: " +
                               m_Directory.File("state/pilvo") +
                               ": Not a directory (--no-backup writes without one)\n");
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(PilvoCliTest, PartialKeepsTheDevicesValueForWhatTheFileLeavesOut)
{
    // The device keeps its name, LED address and port 2 type, while port 2's ID 200 from the file
    // is checked against the device's type.
    const Bytes record = DeviceRecord(1001);
    const auto device = Plug("/dev/hidraw0", record);
    const std::string path = File("partial.plv", StageConfig({{"Generic Name", OMIT},
                                                              {"Generic LED_Address", OMIT},
                                                              {"Port_2 Universe_Type", OMIT},
                                                              {"Port_2 Universe_ID", "200"}}));

    const Outcome outcome = Run({"write", "--partial", "--no-backup", path});

    ASSERT_EQ(device->sent.size(), 1u) << outcome.err;
    // The expected record starts from what a full write would make, and the bytes the file leaves
    // out are then put back from the device.
    Bytes expected = StageRecordOver(record);
    std::copy(record.begin() + 16, record.begin() + 36, expected.begin() + 16); // LED, name
    expected[54] = 200;                                                         // Art-Net 200
    expected[55] = 2;
    EXPECT_TRUE(BytesEqual(expected, LastRecordWritten(*device)));
}

TEST_F(PilvoCliTest, PartialChecksAnIDAgainstTheTypeOfTheDevice)
{
    // Port 1 of the device is sACN: 0 is none of its universes.
    const auto device = Plug("/dev/hidraw0", DeviceRecord(1001));
    const std::string path = File(
        "partial.plv", StageConfig({{"Port_1 Universe_Type", OMIT}, {"Port_1 Universe_ID", "0"}}));

    const Outcome outcome = Run({"write", "--partial", path});

    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE);
    EXPECT_EQ(outcome.err, "pilvo-cli: " + path +
                               ": Port_1 Universe_ID=\"0\": allowed: a whole number from 1 to "
                               "63999 for sACN\n");
    EXPECT_TRUE(device->sent.empty());
}

// --force is the reading the wizard's load page does: the missing ID
// becomes 0 and the type given by name becomes Art-Net.
TEST_F(PilvoCliTest, ForceWritesWhatTheLenientReadingMakesOfTheFile)
{
    const auto device = Plug("/dev/hidraw0", DeviceRecord(1001));
    const std::string path =
        File("edited.plv",
             StageConfig({{"Port_2 Universe_Type", "sACN"}, {"Port_2 Universe_ID", OMIT}}));

    const Outcome outcome = Run({"write", "--force", "--no-backup", path});

    ASSERT_EQ(device->sent.size(), 1u) << outcome.err;
    const Bytes written = LastRecordWritten(*device);
    // Bytes 54 and 55 are port 2's universe, low then high.
    EXPECT_EQ(written[54], 0);
    EXPECT_EQ(written[55], 2) << "Art-Net 0";
}

TEST_F(PilvoCliTest, DryRunPrintsWhatWouldChangeAndWritesNothing)
{
    Bytes record = DeviceRecord(1001);
    record[8] = 0xAA; // Reserved1, which every write clears
    const auto device = Plug("/dev/hidraw0", record);
    const std::string path = File("stage.plv", StageConfig({{"Generic Name", "Rack 3"}}));

    // The dry run reads the device to compare against it, but neither sends a report nor keeps a
    // backup.
    const Outcome outcome = Run({"write", "--dry-run", path});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "serial 1001 (/dev/hidraw0): what writing " + path +
                  " would change (nothing written):\n"
                  "Name:           Rack 3 (unchanged)\n"
                  "IP address:     10.0.0.7 -> 192.168.1.10\n"
                  "Subnet mask:    255.0.0.0 -> 255.255.255.0\n"
                  "DHCP server:    enabled -> disabled\n"
                  "Remote control: disabled -> enabled\n"
                  "LED address:    5 (RGB LED) -> 258 (RGB LED)\n"
                  "Port 1:         Input sACN Universe 7 -> Output Strand Shownet Universe 5\n"
                  "Port 2:         Output Art-Net Universe 19 (1-2); Universe_ID 18, counted from "
                  "0 -> Input sACN Universe 1000\n"
                  "Other bytes:    offset 8, reserved, is written as 0\n");
    EXPECT_TRUE(device->sent.empty());
    EXPECT_FALSE(::access(BackupDirectory().c_str(), F_OK) == 0) << "no backup without a write";
}

TEST_F(PilvoCliTest, ListShowsEveryDeviceAndWhyOneCannotBeOpened)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    SimulatedHidNode denied;
    // The reason has line breaks and an indent; list keeps each device on one line, so "\n  "
    // becomes a single space.
    denied.openFailure = wxString("permission denied. Run:\n  sudo udevadm trigger\nthen replug.");
    Platform().Plug("/dev/hidraw1", denied);
    Plug("/dev/hidraw2", DeviceRecord(1003));

    const Outcome outcome = Run({"list"});

    // The fields are separated by tabs: node, serial number, MAC address, IP address and name. A
    // device that cannot be opened gets "-" for serial, MAC and IP, and its reason in the name
    // column.
    EXPECT_EQ(outcome.out,
              "/dev/hidraw0\t1001\t02:00:00:00:00:01\t10.0.0.7\tRack 3\n"
              "/dev/hidraw1\t-\t-\t-\tpermission denied. Run: sudo udevadm trigger then "
              "replug.\n"
              "/dev/hidraw2\t1003\t02:00:00:00:00:01\t10.0.0.7\tRack 3\n");
    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << "one device could not be read";
}

TEST_F(PilvoCliTest, ListJsonHasOneObjectPerDevice)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    SimulatedHidNode denied;
    denied.openFailure = wxString("permission denied");
    Platform().Plug("/dev/hidraw1", denied);

    const Outcome outcome = Run({"list", "--json"});

    // The device that cannot be opened has null for every value and its reason under error; a
    // readable device has error null.
    EXPECT_EQ(outcome.out, "[\n"
                           "  {\n"
                           "    \"node\": \"/dev/hidraw0\",\n"
                           "    \"serial\": 1001,\n"
                           "    \"mac_address\": \"02:00:00:00:00:01\",\n"
                           "    \"ip_address\": \"10.0.0.7\",\n"
                           "    \"name\": \"Rack 3\",\n"
                           "    \"error\": null\n"
                           "  },\n"
                           "  {\n"
                           "    \"node\": \"/dev/hidraw1\",\n"
                           "    \"serial\": null,\n"
                           "    \"mac_address\": null,\n"
                           "    \"ip_address\": null,\n"
                           "    \"name\": null,\n"
                           "    \"error\": \"permission denied\"\n"
                           "  }\n"
                           "]\n");
}

TEST_F(PilvoCliTest, DeviceCommandsWithoutADeviceFailWithStatusOne)
{
    // Every command that needs a device fails the same way when none appears within WAIT_MS.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"list"},
                                                      {"read"},
                                                      {"show"},
                                                      {"write", File("s.plv", StageConfig())}})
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
    // "-o -" writes to standard output, as no -o does; a path in either spelling gets the
    // document, and standard output stays empty.
    const struct
    {
        std::vector<std::string> arguments;
        std::string file; // where the document goes; empty: standard output
    } cases[] = {
        {{"read"}, ""},
        {{"read", "-o", "-"}, ""},
        {{"read", "-o", m_Directory.File("read.plv")}, m_Directory.File("read.plv")},
        {{"read", "--output=" + m_Directory.File("other.plv")}, m_Directory.File("other.plv")},
    };
    for (const auto& c : cases)
    {
        Reinstall();
        Plug("/dev/hidraw0", DeviceRecord(1001));
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(c.file.empty() ? outcome.out : ReadWhole(c.file), DocumentOf(DeviceRecord(1001)));
        if (!c.file.empty())
        {
            EXPECT_EQ(outcome.out, "");
        }
    }
}

TEST_F(PilvoCliTest, ReadRefusesAnOutputItCannotWriteBeforeReadingTheDevice)
{
    const auto device = Plug("/dev/hidraw0", DeviceRecord(1001));
    // A path under a missing directory and a directory itself are both refused, with the system's
    // error text, before any device is looked for.
    ASSERT_EQ(::mkdir(m_Directory.File("directory").c_str(), 0755), 0);
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {m_Directory.File("missing/x.plv"), "No such file or directory"},
        {m_Directory.File("directory"), "Is a directory"},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Run({"read", "-o", c.path});
        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_USAGE) << c.path;
        EXPECT_EQ(outcome.err, "pilvo-cli: " + c.path + ": " + c.reason + "\n");
    }
    EXPECT_EQ(Platform().m_WatchStarts, 0);
    // An empty requested list means no report was ever read from the device.
    EXPECT_TRUE(device->requested.empty());
}

TEST_F(PilvoCliTest, ReadAndShowJsonGiveTheDevicesIdentityAndSettings)
{
    const std::string expected = "{\n"
                                 "  \"node\": \"/dev/hidraw0\",\n"
                                 "  \"serial\": 1001,\n"
                                 "  \"mac_address\": \"02:00:00:00:00:01\",\n"
                                 "  \"record_complete\": true,\n"
                                 "  \"settings\": {\n"
                                 "    \"name\": \"Rack 3\",\n"
                                 "    \"ip_address\": \"10.0.0.7\",\n"
                                 "    \"subnet_mask\": \"255.0.0.0\",\n"
                                 "    \"dhcp_server\": true,\n"
                                 "    \"remote_control\": false,\n"
                                 "    \"led_address\": 5,\n"
                                 "    \"port1\": {\n"
                                 "      \"mode\": \"input\",\n"
                                 "      \"universe_type\": \"sACN\",\n"
                                 "      \"universe_id\": 7\n"
                                 "    },\n"
                                 "    \"port2\": {\n"
                                 "      \"mode\": \"output\",\n"
                                 "      \"universe_type\": \"Art-Net\",\n"
                                 "      \"universe_id\": 18\n"
                                 "    }\n"
                                 "  }\n"
                                 "}\n";
    // read --json and show --json without a FILE print the same object for the attached device.
    for (const char* command : {"read", "show"})
    {
        Reinstall();
        Plug("/dev/hidraw0", DeviceRecord(1001));
        const Outcome outcome = Run({command, "--json"});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, expected) << command;
    }
}

TEST_F(PilvoCliTest, ShowWithoutAFileShowsTheAttachedDevice)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    const Outcome outcome = Run({"show"});

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Device:         /dev/hidraw0\n"
                           "Serial number:  1001\n"
                           "MAC address:    02:00:00:00:00:01\n"
                           "Name:           Rack 3\n"
                           "IP address:     10.0.0.7\n"
                           "Subnet mask:    255.0.0.0\n"
                           "DHCP server:    enabled\n"
                           "Remote control: disabled\n"
                           "LED address:    5 (RGB LED)\n"
                           "Port 1:         Input sACN Universe 7\n"
                           "Port 2:         Output Art-Net Universe 19 (1-2); Universe_ID 18, "
                           "counted from 0\n");
}

TEST_F(PilvoCliTest, SerialChoosesAmongSeveralDevicesWhichOtherwiseMustBeChosen)
{
    Plug("/dev/hidraw0", DeviceRecord(1001));
    Plug("/dev/hidraw1", DeviceRecord(1002));

    // With two devices and no --serial, the command line is at fault, so the status is the usage
    // one.
    const Outcome unchosen = Run({"read"});
    EXPECT_EQ(unchosen.status, dxPilvoCli::EXIT_USAGE);
    EXPECT_EQ(unchosen.err, "pilvo-cli: 2 Pilvos are attached; choose one with --serial "
                            "(pilvo-cli list shows their serial numbers)\n");
    EXPECT_EQ(unchosen.out, "");
}

TEST_F(PilvoCliTest, SerialReadsTheChosenDeviceOrSaysWhichWereFound)
{
    // --serial works before or after the command and in both spellings; an unknown serial is
    // answered with the serial numbers that were found.
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--serial", "1002", "read"}, 0, DocumentOf(DeviceRecord(1002)), ""},
        {{"read", "--serial=1001"}, 0, DocumentOf(DeviceRecord(1001)), ""},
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

// A device whose record cannot be read may be the one asked for.
TEST_F(PilvoCliTest, SerialThatMayBeOnAnUnreadableDeviceIsNotCalledMissing)
{
    SimulatedHidNode unreadable;
    unreadable.featureReport = DeviceRecord(1001);
    // A negative read result makes this device's record unreadable, so it cannot be ruled out as
    // serial 1001 even though the other device is known to be 1002.
    unreadable.readResult = -1;
    Platform().Plug("/dev/hidraw0", unreadable);
    Plug("/dev/hidraw1", DeviceRecord(1002));

    const Outcome outcome = Run({"--serial", "1001", "read"});

    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE);
    EXPECT_EQ(outcome.err.rfind("pilvo-cli: cannot tell which Pilvo has serial 1001: "
                                "/dev/hidraw0: ",
                                0),
              0u)
        << outcome.err;
    EXPECT_NE(outcome.err.find(" (the others are 1002)\n"), std::string::npos) << outcome.err;
}

TEST_F(PilvoCliTest, WriteReportsAFailedTransferOrAFailedVerification)
{
    const std::string path = File("stage.plv", StageConfig());
    // The listed offsets are exactly the bytes where the stage record differs from the device's
    // own; 4 and 7 are absent because both masks begin with 0 and end with 255.
    const struct
    {
        const char* what;
        std::optional<int> writeResult;
        Bytes answers; // what the device answers with throughout
        std::string err;
    } cases[] = {
        {"a failed write", -1, StageRecordOver(DeviceRecord(1001)),
         "pilvo-cli: serial 1001 (/dev/hidraw0): writing the settings failed: Input/output "
         "error\n"},
        {"a device that keeps its settings", std::nullopt, DeviceRecord(1001),
         "pilvo-cli: serial 1001 (/dev/hidraw0): the settings read back differ at offsets 0, 1, "
         "2, 3, 5, 6, 12, 16, 17, 18, 19, 20, 21, 22, 23, 44, 45, 46, 47, 52, 53, 54, 55\n"},
    };
    for (const auto& c : cases)
    {
        Reinstall();
        SimulatedHidNode behaviour;
        behaviour.featureReport = c.answers;
        behaviour.writeResult = c.writeResult;
        const auto device = Platform().Plug("/dev/hidraw0", behaviour);

        const Outcome outcome = Run({"write", "--no-backup", path});

        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << c.what;
        EXPECT_EQ(outcome.err, c.err) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        // Both cases record one sent report, the attempt itself, since each failure shows only
        // after the send.
        EXPECT_EQ(device->sent.size(), 1u) << c.what;
    }
}

TEST_F(PilvoCliTest, DeviceWhoseRecordCannotBeReadIsNotWritten)
{
    SimulatedHidNode behaviour;
    behaviour.featureReport = DeviceRecord(1001);
    behaviour.readResult = -1;
    const auto device = Platform().Plug("/dev/hidraw0", behaviour);

    const Outcome outcome = Run({"write", File("stage.plv", StageConfig())});

    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE);
    EXPECT_EQ(outcome.err,
              "pilvo-cli: /dev/hidraw0: reading the settings failed: Input/output error\n");
    EXPECT_TRUE(device->sent.empty());
}

// Calls m_BeforeRead before every read of a device it opened, with the
// number of reads before it: a device whose answer changes between the read
// that finds it and the read that checks it again before the write.
class ChangingPlatform : public AnnouncingPlatform
{
public:
    std::function<void(int read)> m_BeforeRead;

    // A failed open passes through as null with the reason set by the base, so a failure looks the
    // same with or without the hook.
    std::unique_ptr<bxHidDevice> Open(const std::string& node, wxString& reason) override
    {
        std::unique_ptr<bxHidDevice> device = AnnouncingPlatform::Open(node, reason);
        if (!device)
            return nullptr;
        return std::make_unique<Hooked>(std::move(device), m_BeforeRead);
    }

private:
    // Forwards each transfer to the wrapped device and copies that device's last error after it,
    // so error messages read through the wrapper match the device's own.
    class Hooked : public bxHidDevice
    {
    public:
        Hooked(std::unique_ptr<bxHidDevice> device, std::function<void(int)> beforeRead)
            : bxHidDevice(device->GetNode()), m_Device(std::move(device)),
              m_BeforeRead(std::move(beforeRead))
        {
        }
        int SendFeatureReport(const unsigned char* data, std::size_t length) override
        {
            const int result = m_Device->SendFeatureReport(data, length);
            m_LastError = m_Device->GetLastError();
            return result;
        }
        int GetFeatureReport(unsigned char* data, std::size_t length) override
        {
            // The hook gets the number of earlier reads, so read 0 is the one that finds the
            // device and read 1 the check just before writing.
            m_BeforeRead(m_Reads++);
            const int result = m_Device->GetFeatureReport(data, length);
            m_LastError = m_Device->GetLastError();
            return result;
        }

    private:
        std::unique_ptr<bxHidDevice> m_Device;
        std::function<void(int)> m_BeforeRead;
        int m_Reads = 0;
    };
};

// The device is read once to find it and once more just before the write;
// when that second read refuses the write, the message gives its reason,
// although no transfer failed.
TEST_F(PilvoCliTest, WriteRefusedByTheCheckBeforeItSaysWhy)
{
    const std::string path = File("stage.plv", StageConfig());
    const struct
    {
        const char* what;
        std::function<void(SimulatedHidNode&)> change; // before the second read
        std::string reason;
    } cases[] = {
        {"a short second report", [](SimulatedHidNode& node) { node.readResult = 1 + 10; },
         "The Pilvo sent an incomplete settings record, so writing would damage settings that "
         "were not read."},
        {"another device in its place",
         [](SimulatedHidNode& node) { node.featureReport = DeviceRecord(1002); },
         "Another Pilvo (serial number 1002) is connected in place of the one read (serial "
         "number 1001)."},
    };
    for (const auto& c : cases)
    {
        // A new platform is installed for each case; the reference is taken before the move so the
        // hook can be set after Install.
        auto platform = std::make_unique<ChangingPlatform>();
        ChangingPlatform& changing = *platform;
        bxHidPlatform::Install(std::move(platform));
        const auto device = Plug("/dev/hidraw0", DeviceRecord(1001));
        // The hook captures the node by reference and changes it just before the second read,
        // which is when the check happens.
        changing.m_BeforeRead = [&c, &device](int read)
        {
            if (read == 1)
                c.change(*device);
        };

        const Outcome outcome = Run({"write", "--no-backup", path});

        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << c.what;
        EXPECT_EQ(outcome.err, "pilvo-cli: serial 1001 (/dev/hidraw0): writing the settings "
                               "failed: " +
                                   c.reason + "\n")
            << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_TRUE(device->sent.empty()) << c.what;
        // Two reads and no send: the check's refusal stops the write before any report goes out.
        EXPECT_EQ(device->requested.size(), 2u) << c.what;
    }
}

// A report of 10 bytes: the record's MAC address and serial number read as
// 0 and must never go back to the device.
class ShortReportTest : public PilvoCliTest
{
protected:
    std::shared_ptr<SimulatedHidNode> PlugShort()
    {
        SimulatedHidNode behaviour;
        behaviour.featureReport = DeviceRecord(1001);
        // The 1 counts the report-id byte, so 10 record bytes arrive, offsets 0 to 9, and the MAC
        // address at 36 and serial number at 42 read as zeros.
        behaviour.readResult = 1 + 10;
        return Platform().Plug("/dev/hidraw0", behaviour);
    }
};

TEST_F(ShortReportTest, WriteWritesNothingAndFails)
{
    // A real write and a dry run must both fail before anything is sent or backed up.
    for (const char* option : {"--no-backup", "--dry-run"})
    {
        Reinstall();
        const auto device = PlugShort();
        const Outcome outcome = Run({"write", option, File("stage.plv", StageConfig())});

        EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE) << option;
        EXPECT_EQ(outcome.err,
                  "pilvo-cli: /dev/hidraw0: only part of the settings record arrived; nothing is "
                  "written, since the bytes that did not arrive (the MAC address and serial "
                  "number among them) would go back as zeros\n");
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(device->sent.empty());
    }
    EXPECT_TRUE(Names(BackupDirectory()).empty());
}

TEST_F(ShortReportTest, ReadListAndShowWarn)
{
    const std::string warning = "pilvo-cli: warning: /dev/hidraw0: only part of the settings "
                                "record arrived; the bytes that did not arrive read as 0\n";
    // Read, list and show only warn of the short record and still exit 0.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"read"}, {"list"}, {"show"}, {"show", "--json"}})
    {
        Reinstall();
        PlugShort();
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments[0];
        EXPECT_EQ(outcome.err, warning) << arguments[0];
    }
    Reinstall();
    PlugShort();
    // The JSON marks the record as incomplete instead of warning in its own output.
    EXPECT_NE(Run({"read", "--json"}).out.find("\"record_complete\": false"), std::string::npos);
}

TEST_F(ShortReportTest, SerialThatMayBeInTheMissingBytesIsNotCalledMissing)
{
    PlugShort();
    const Outcome outcome = Run({"--serial", "1001", "read"});

    EXPECT_EQ(outcome.status, dxPilvoCli::EXIT_DEVICE);
    EXPECT_EQ(outcome.err, "pilvo-cli: cannot tell which Pilvo has serial 1001: /dev/hidraw0: "
                           "only part of its settings record arrived\n");
}
} // namespace

namespace
{
// JSON strings as a parser reads them back: quotes, backslashes and control
// characters escaped, everything else (UTF-8 too) as it is.
TEST(JsonWriter, QuotesStringsAsJsonRequires)
{
    const struct
    {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"Stage", "\"Stage\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\there\nline\r", "\"tab\\there\\nline\\r\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"B\xC3\xBChne", "\"B\xC3\xBChne\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dxJsonWriter::Quote(c.text), c.quoted) << c.text;
}

TEST(JsonWriter, NestsAndIndentsByTwoSpaces)
{
    dxJsonWriter json;
    json.BeginObject();
    // Key and the value calls return the writer, so they chain; an empty object closes on the same
    // line, and the whole text ends with a newline.
    json.Key("list").BeginArray().Number(1).Bool(false).Null().EndArray();
    json.Key("empty").BeginObject().EndObject();
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\n"
                           "  \"list\": [\n"
                           "    1,\n"
                           "    false,\n"
                           "    null\n"
                           "  ],\n"
                           "  \"empty\": {}\n"
                           "}\n");
}
} // namespace
