// The configuration file: the document made from the real device object,
// writing that never destroys what it replaces, and reading of untrusted
// files that changes the device object only when the file is accepted.
#include "ScratchDirectory.h"
#include "WholeFile.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// The device object with its defaults, byte for byte as the file holds it:
// "Pilvo" with "Generic", "Port_1" and "Port_2", their attributes in the
// order of the object's properties.
const std::string DEFAULT_DOCUMENT =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<PilvoConfig version=\"1.0\">\n"
    "  <Pilvo>\n"
    "    <Generic Name=\"My Pilvo\" IP_Address=\"0.0.0.0\" Subnet_Mask=\"0.0.0.0\" "
    "DHCP_Server_Enabled=\"True\" Remote_Enabled=\"True\" LED_Address=\"0\"/>\n"
    "    <Port_1 Mode=\"False\" Universe_ID=\"0\" Universe_Type=\"0\"/>\n"
    "    <Port_2 Mode=\"False\" Universe_ID=\"0\" Universe_Type=\"0\"/>\n"
    "  </Pilvo>\n"
    "</PilvoConfig>\n";

// getline drops each '\n', so texts that differ only in a final newline give the same lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Equal texts, or the first line where they part.
::testing::AssertionResult SameDocument(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> got = Lines(actual);
    // The loop runs to the longer of the two lists and shows "(none)" where one text has run out
    // of lines.
    for (std::size_t line = 0; line < std::max(want.size(), got.size()); ++line)
    {
        const std::string a = line < want.size() ? want[line] : "(none)";
        const std::string b = line < got.size() ? got[line] : "(none)";
        if (a != b)
            return ::testing::AssertionFailure()
                   << "line " << line + 1 << " differs\n  expected: " << a << "\n  actual:   " << b;
    }
    // This is reached when every line matches yet the texts differ, as when only one of them ends
    // in a newline.
    return ::testing::AssertionFailure() << "the texts differ in their line ends";
}

// A configuration with every value away from its default.
void SetSample(dxPilvo& pilvo)
{
    pilvo.m_Name.SetValue("Stage Left");
    pilvo.m_IPAddress.SetValue("192.168.1.10");
    pilvo.m_SubnetMask.SetValue("255.255.255.0");
    pilvo.m_DHCPServerEnabled.SetValue(false);
    pilvo.m_RemoteEnabled.SetValue(false);
    pilvo.m_LEDAddress.SetValue(42);
    pilvo.m_Port1Mode.SetValue(true);
    pilvo.m_Port1UniverseID.SetValue(5);
    pilvo.m_Port1UniverseType.SetValue(dxUNIVERSE_SHOWNET);
    pilvo.m_Port2UniverseID.SetValue(1000);
    pilvo.m_Port2UniverseType.SetValue(dxUNIVERSE_SACN);
}

// rootAttributes is pasted into the root whole. "" gives a root with no version, and any other
// text gives that attribute text.
std::string Document(const std::string& pilvoElements,
                     const std::string& rootAttributes = " version=\"1.0\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PilvoConfig" + rootAttributes + ">" +
           pilvoElements + "</PilvoConfig>\n";
}

// The root counts as level 1, so depth - 1 nested <a> elements go inside it. For example,
// Nested(3) is the root holding <a><a></a></a>, three levels in all.
std::string Nested(int depth)
{
    std::string text = "<PilvoConfig version=\"1.0\">";
    for (int level = 1; level < depth; ++level)
        text += "<a>";
    for (int level = 1; level < depth; ++level)
        text += "</a>";
    return text + "</PilvoConfig>";
}

class PilvoConfigTest : public ::testing::Test
{
protected:
    // Reads text and applies it whatever the result: a rejected document
    // must leave the object as it was.
    dxPilvoConfig::Result Load(const std::string& text)
    {
        dxPilvoConfig config;
        const dxPilvoConfig::Result result = config.ReadText(text);
        // ApplyTo runs even after a rejection, so every test using Load also shows that a rejected
        // document changes nothing.
        config.ApplyTo(m_Pilvo);
        return result;
    }

    dxPilvo m_Pilvo;
    ScratchDirectory m_Directory;
};

TEST_F(PilvoConfigTest, WritesTheDefaultDeviceObjectAsTheDocumentOfTheFileFormat)
{
    EXPECT_TRUE(SameDocument(DEFAULT_DOCUMENT, dxPilvoConfig::ToText(m_Pilvo)));
}

TEST_F(PilvoConfigTest, DocumentTreeHoldsOneDeviceElementUnderTheVersionedRoot)
{
    SetSample(m_Pilvo);
    // The tree is checked directly here rather than through its text.
    const auto document = dxPilvoConfig::BuildDocument(m_Pilvo);
    const wxXmlNode* root = document->GetRoot();

    ASSERT_EQ(root->GetName(), "PilvoConfig");
    ASSERT_NE(root->GetAttributes(), nullptr);
    EXPECT_EQ(root->GetAttributes()->GetName(), "version");
    EXPECT_EQ(root->GetAttributes()->GetValue(), "1.0");
    // version is the root's only attribute.
    EXPECT_EQ(root->GetAttributes()->GetNext(), nullptr);
    ASSERT_NE(root->GetChildren(), nullptr);
    EXPECT_EQ(root->GetChildren()->GetName(), "Pilvo");
    // Pilvo is the root's only child.
    EXPECT_EQ(root->GetChildren()->GetNext(), nullptr);
    // Name is read from Pilvo's first child, which in DEFAULT_DOCUMENT is Generic.
    EXPECT_EQ(root->GetChildren()->GetChildren()->GetAttribute("Name"), "Stage Left");
}

TEST_F(PilvoConfigTest, SavedFileLoadsBackEveryValue)
{
    SetSample(m_Pilvo);
    const std::string path = m_Directory.File("settings.plv");
    wxString reason;
    ASSERT_TRUE(dxPilvoConfig::SaveFile(m_Pilvo, path, reason)) << reason;

    dxPilvo loaded;
    dxPilvoConfig config;
    // ReadFile only reads the file; the values reach loaded through the ApplyTo call below.
    ASSERT_EQ(config.ReadFile(path), dxPilvoConfig::ACCEPTED) << config.GetReason();
    config.ApplyTo(loaded);

    EXPECT_EQ(loaded.m_Name.GetValue(), "Stage Left");
    EXPECT_EQ(loaded.m_IPAddress.GetValue(), "192.168.1.10");
    EXPECT_EQ(loaded.m_SubnetMask.GetValue(), "255.255.255.0");
    EXPECT_FALSE(loaded.m_DHCPServerEnabled.GetValue());
    EXPECT_FALSE(loaded.m_RemoteEnabled.GetValue());
    EXPECT_EQ(loaded.m_LEDAddress.GetValue(), 42u);
    EXPECT_TRUE(loaded.m_Port1Mode.GetValue());
    EXPECT_EQ(loaded.m_Port1UniverseID.GetValue(), 5u);
    EXPECT_EQ(loaded.m_Port1UniverseType.GetValue(), dxUNIVERSE_SHOWNET);
    // SetSample does not set port 2's mode, so it loads as false.
    EXPECT_FALSE(loaded.m_Port2Mode.GetValue());
    EXPECT_EQ(loaded.m_Port2UniverseID.GetValue(), 1000u);
    EXPECT_EQ(loaded.m_Port2UniverseType.GetValue(), dxUNIVERSE_SACN);
    // Saving the loaded object must give the file's own text, so a save and load loses and
    // reorders nothing.
    EXPECT_TRUE(SameDocument(ReadWhole(path), dxPilvoConfig::ToText(loaded)));
}

TEST_F(PilvoConfigTest, NamesWithCharactersXmlForbidsAreSavedWithQuestionMarksAndLoadAgain)
{
    // This is a four-byte UTF-8 character, outside the 16-bit range.
    const wxString faceWithTears = wxString::FromUTF8("\xF0\x9F\x98\x82");
    // XML 1.0 forbids control characters other than tab, newline and carriage return, as well as
    // U+FFFE, U+FFFF and lone surrogates, so each of these becomes one '?'. 0x7F, 0x85 and 0xA0
    // are allowed and kept. Tab, newline and carriage return come back only if written as
    // character references, because attribute-value normalization turns them into spaces when they
    // are written literally.
    const struct
    {
        wxString name;
        wxString loaded;
    } cases[] = {
        {wxString("A\x01"
                  "B\x1F"
                  "C",
                  wxConvISO8859_1),
         "A?B?C"},
        {wxString("\x7F\x85\xA0", wxConvISO8859_1), wxString("\x7F\x85\xA0", wxConvISO8859_1)},
        {"tab\tx\ny\rz", "tab\tx\ny\rz"},
        {wxString(wxUniChar(0xFFFE)) + wxUniChar(0xFFFF) + "x", "??x"},
        {wxString(wxUniChar(0xD800)) + "y", "?y"},
        {"<&>\"'", "<&>\"'"},
        {faceWithTears, faceWithTears},
    };
    for (const auto& c : cases)
    {
        m_Pilvo.m_Name.SetValue(c.name);
        dxPilvo loaded;
        dxPilvoConfig config;
        ASSERT_EQ(config.ReadText(dxPilvoConfig::ToText(m_Pilvo)), dxPilvoConfig::ACCEPTED)
            << config.GetReason() << " for the name " << c.loaded;
        config.ApplyTo(loaded);
        EXPECT_EQ(loaded.m_Name.GetValue(), c.loaded);
        // The '?' replacement happens only in the text written; the object keeps its name.
        EXPECT_EQ(m_Pilvo.m_Name.GetValue(), c.name) << "the object itself keeps its name";
    }
}

TEST(PilvoConfigSuffix, AppendsThePlvSuffixUnlessThePathEndsInItExactly)
{
    // The ".plv" test is exact, case-sensitive and applies only to the end of the path. So ".PLV",
    // ".plv.bak" and a directory named a.plv all still get the suffix.
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"settings", "settings.plv"},
        {"settings.plv", "settings.plv"},
        {"settings.PLV", "settings.PLV.plv"},
        {"settings.plv.bak", "settings.plv.bak.plv"},
        {"/a.plv/settings", "/a.plv/settings.plv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dxPilvoConfig::WithSuffix(c.typed), c.saved) << c.typed;
}

TEST_F(PilvoConfigTest, SaveReplacesAnExistingFileAndKeepsItsPermissions)
{
    const std::string path = m_Directory.File("settings.plv");
    WriteWhole(path, "old contents");
    // 0640 is checked after the save to show the replaced file's mode was kept.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    wxString reason;
    ASSERT_TRUE(dxPilvoConfig::SaveFile(m_Pilvo, path, reason)) << reason;

    EXPECT_EQ(ReadWhole(path), DEFAULT_DOCUMENT);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(m_Directory.Names(), std::vector<std::string>{"settings.plv"});
}

// The save page and pilvo-cli write by the output rule (dxFileOutput): a
// link to a configuration kept elsewhere stays a link.
TEST_F(PilvoConfigTest, SaveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink)
{
    const std::string target = m_Directory.File("kept.plv");
    WriteWhole(target, "old contents");
    const std::string link = m_Directory.File("current.plv");
    ASSERT_EQ(::symlink("kept.plv", link.c_str()), 0);

    wxString reason;
    ASSERT_TRUE(dxPilvoConfig::SaveFile(m_Pilvo, link, reason)) << reason;

    struct stat status;
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(ReadWhole(target), DEFAULT_DOCUMENT);
}

TEST_F(PilvoConfigTest, NewFileGetsThePermissionsOfTheUmask)
{
    // 0666 with 027 masked off gives 0640. umask returns the old mask, which is restored right
    // after the save, before any assertion could end the test early.
    const mode_t previous = ::umask(027);
    const std::string path = m_Directory.File("new.plv");
    wxString reason;
    const bool saved = dxPilvoConfig::SaveFile(m_Pilvo, path, reason);
    ::umask(previous);

    ASSERT_TRUE(saved) << reason;
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// The file size limit makes the write stop part-way, as a full disk would.
TEST_F(PilvoConfigTest, SaveThatFailsPartWayLeavesTheReplacedFileAndNoTemporaryFile)
{
    const std::string path = m_Directory.File("settings.plv");
    WriteWhole(path, "the configuration saved before");
    rlimit previous;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // DEFAULT_DOCUMENT is well over 100 bytes, so the write hits the limit before it ends.
    small.rlim_cur = 100;
    // Past the limit the kernel sends SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    wxString reason;
    const bool saved = dxPilvoConfig::SaveFile(m_Pilvo, path, reason);

    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The limit and the handler are restored before any expectation, so they do not outlive the
    // save.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadWhole(path), "the configuration saved before");
    // No temporary file is left behind after the failure.
    EXPECT_EQ(m_Directory.Names(), std::vector<std::string>{"settings.plv"});
}

TEST_F(PilvoConfigTest, SaveReportsWhyItCouldNotWrite)
{
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {m_Directory.File("missing/settings.plv"), "No such file or directory"},
        {m_Directory.File(""), "no file name"},
    };
    for (const auto& c : cases)
    {
        wxString reason;
        EXPECT_FALSE(dxPilvoConfig::SaveFile(m_Pilvo, c.path, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }

    // A directory in the way: the rename fails, and the temporary file goes.
    ::mkdir(m_Directory.File("taken.plv").c_str(), 0755);
    wxString reason;
    EXPECT_FALSE(dxPilvoConfig::SaveFile(m_Pilvo, m_Directory.File("taken.plv"), reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(m_Directory.Names(), std::vector<std::string>{"taken.plv"});
}

TEST_F(PilvoConfigTest, ChecksDocumentsBeforeAnyValueChanges)
{
    const std::string sample =
        "<Pilvo><Generic Name=\"Loaded\"/><Port_1 Universe_Type=\"2\"/></Pilvo>";
    // The entities expand to 10, then 100, then 800 characters, far below any limit. Its rejection
    // therefore shows that entity declarations are refused as such, not for their size.
    const std::string billionLaughs =
        "<?xml version=\"1.0\"?><!DOCTYPE PilvoConfig [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<PilvoConfig version=\"1.0\"><Pilvo><Generic Name=\"&c;\"/></Pilvo></PilvoConfig>";
    // An external entity would bring another file's contents into the name. Refusing the document
    // keeps every value inside the text that was read.
    const std::string externalEntity =
        "<?xml version=\"1.0\"?><!DOCTYPE PilvoConfig [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<PilvoConfig version=\"1.0\"><Pilvo><Generic Name=\"&x;\"/></Pilvo></PilvoConfig>";
    const std::string valid = Document(sample);
    // The NUL case passes its length, 42, so the string keeps the zero byte and what follows it.
    // In the UTF-8 case, 0xC3 is a lead byte followed by 0x28, which is not a continuation byte.
    const struct
    {
        const char* what;
        std::string text;
        dxPilvoConfig::Result result;
    } cases[] = {
        {"a valid document", valid, dxPilvoConfig::ACCEPTED},
        {"an empty file", "", dxPilvoConfig::MALFORMED},
        {"a truncated file", valid.substr(0, valid.size() / 2), dxPilvoConfig::MALFORMED},
        {"text that is no XML", "Name=Loaded\n", dxPilvoConfig::MALFORMED},
        {"a NUL byte", std::string("<PilvoConfig version=\"1.0\">\0</PilvoConfig>", 42),
         dxPilvoConfig::MALFORMED},
        {"invalid UTF-8", Document("<Pilvo><Generic Name=\"\xC3\x28\"/></Pilvo>"),
         dxPilvoConfig::MALFORMED},
        {"an encoding the parser does not know",
         "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><PilvoConfig version=\"1.0\">" + sample +
             "</PilvoConfig>",
         dxPilvoConfig::MALFORMED},
        {"entity declarations", billionLaughs, dxPilvoConfig::MALFORMED},
        {"an external entity", externalEntity, dxPilvoConfig::MALFORMED},
        {"elements deeper than the limit", Nested(dxPilvoConfig::MAX_DEPTH + 1),
         dxPilvoConfig::MALFORMED},
        {"a hundred thousand nested elements", Nested(100000), dxPilvoConfig::MALFORMED},
        {"elements as deep as the limit", Nested(dxPilvoConfig::MAX_DEPTH),
         dxPilvoConfig::ACCEPTED},
        {"one byte more than the limit",
         valid + std::string(dxPilvoConfig::MAX_FILE_SIZE + 1 - valid.size(), ' '),
         dxPilvoConfig::MALFORMED},
        {"another root element", "<Config version=\"1.0\">" + sample + "</Config>",
         dxPilvoConfig::NOT_A_CONFIGURATION},
        {"version 2.0", Document(sample, " version=\"2.0\""), dxPilvoConfig::WRONG_VERSION},
        {"no version", Document(sample, ""), dxPilvoConfig::WRONG_VERSION},
        {"version with a space", Document(sample, " version=\"1.0 \""),
         dxPilvoConfig::WRONG_VERSION},
    };
    for (const auto& c : cases)
    {
        // Each case gets a fresh object set to the sample, so a change made by one case cannot
        // hide in the next.
        dxPilvo pilvo;
        SetSample(pilvo);
        const std::string before = dxPilvoConfig::ToText(pilvo);
        dxPilvoConfig config;

        EXPECT_EQ(config.ReadText(c.text), c.result) << c.what << ": " << config.GetReason();
        config.ApplyTo(pilvo);

        if (c.result == dxPilvoConfig::ACCEPTED)
            EXPECT_TRUE(config.GetReason().empty()) << c.what;
        else
            EXPECT_TRUE(SameDocument(before, dxPilvoConfig::ToText(pilvo))) << c.what;
    }
}

TEST_F(PilvoConfigTest, ExactlyTheSizeLimitIsAccepted)
{
    const std::string valid = Document("<Pilvo><Generic Name=\"Loaded\"/></Pilvo>");
    // XML allows whitespace after the root element, so spaces pad the document to exactly the
    // limit while keeping it valid.
    const std::string padded =
        valid + std::string(dxPilvoConfig::MAX_FILE_SIZE - valid.size(), ' ');
    ASSERT_EQ(padded.size(), dxPilvoConfig::MAX_FILE_SIZE);

    EXPECT_EQ(Load(padded), dxPilvoConfig::ACCEPTED);
    EXPECT_EQ(m_Pilvo.m_Name.GetValue(), "Loaded");
}

TEST_F(PilvoConfigTest, AcceptedDocumentsApplyTheirValuesAsThePropertiesReadThem)
{
    EXPECT_EQ(Load(Document("<Pilvo><Generic Name=\"" + std::string(20000, 'n') +
                            "\" IP_Address=\"" + std::string(20000, '9') + "\"/></Pilvo>")),
              dxPilvoConfig::ACCEPTED);
    // The name property keeps 16 of the 20000 characters, but the address text is stored whole, so
    // reading a document does not check addresses.
    EXPECT_EQ(m_Pilvo.m_Name.GetValue(), wxString(16, 'n')) << "cut to the name's length";
    EXPECT_EQ(m_Pilvo.m_IPAddress.GetValue().length(), 20000u);

    EXPECT_EQ(Load(Document("<Pilvo><Port_1 Universe_Type=\"7\" Universe_ID=\"9\"/></Pilvo>")),
              dxPilvoConfig::ACCEPTED);
    // An unknown type number such as 7 reads as Art-Net.
    EXPECT_EQ(m_Pilvo.m_Port1UniverseType.GetValue(), dxUNIVERSE_ARTNET) << "an unknown type";
    EXPECT_EQ(m_Pilvo.m_Port1UniverseID.GetValue(), 9u);

    EXPECT_EQ(Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PilvoConfig version=\"1.0\">"
                   "<Pilvo><Generic Name=\"Caf\xE9\"/></Pilvo></PilvoConfig>"),
              dxPilvoConfig::ACCEPTED);
    // The declared encoding is honoured: byte 0xE9 in ISO-8859-1 becomes é, which is held as the
    // UTF-8 bytes C3 A9.
    EXPECT_EQ(m_Pilvo.m_Name.GetValue(), wxString::FromUTF8("Caf\xC3\xA9"));
}

TEST_F(PilvoConfigTest, LoadsEveryPilvoElementInTurnSoTheLastOneWins)
{
    SetSample(m_Pilvo);
    // The Other element and the processing instruction named Pilvo are passed over; only Pilvo
    // elements are applied.
    EXPECT_EQ(Load(Document("<Pilvo><Generic Name=\"First\" LED_Address=\"7\"/></Pilvo>"
                            "<Other><Generic Name=\"Other\"/></Other>"
                            "<?Pilvo <Generic Name=\"Instruction\"/>?>"
                            "<Pilvo><Generic Name=\"Last\"/></Pilvo>")),
              dxPilvoConfig::ACCEPTED);

    EXPECT_EQ(m_Pilvo.m_Name.GetValue(), "Last");
    // The last Generic has no LED_Address, and the address ends at 0 rather than at 7 from the
    // first element or 42 from the sample.
    EXPECT_EQ(m_Pilvo.m_LEDAddress.GetValue(), 0u) << "the last element has no LED address";
    EXPECT_EQ(m_Pilvo.m_Port1UniverseType.GetValue(), dxUNIVERSE_SHOWNET)
        << "without a Port_1 element port 1 keeps its values";
}

TEST_F(PilvoConfigTest, DocumentWithoutPilvoElementChangesNothing)
{
    SetSample(m_Pilvo);
    const std::string before = dxPilvoConfig::ToText(m_Pilvo);
    // The document is accepted, yet the object is unchanged.
    EXPECT_EQ(Load(Document("<Other/>")), dxPilvoConfig::ACCEPTED);
    EXPECT_TRUE(SameDocument(before, dxPilvoConfig::ToText(m_Pilvo)));
}

TEST_F(PilvoConfigTest, ReadsOnlyRegularFilesWithinTheSizeLimit)
{
    const std::string large = m_Directory.File("large.plv");
    WriteWhole(large, std::string(dxPilvoConfig::MAX_FILE_SIZE + 1, ' '));
    const std::string fifo = m_Directory.File("fifo.plv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO would wait for a writer and /dev/zero never ends, so both count as no file. A regular
    // file one byte over the limit is found MALFORMED.
    const struct
    {
        std::string path;
        dxPilvoConfig::Result result;
    } cases[] = {
        {m_Directory.File("missing.plv"), dxPilvoConfig::NO_FILE},
        {m_Directory.File(""), dxPilvoConfig::NO_FILE},
        {fifo, dxPilvoConfig::NO_FILE},
        {"/dev/zero", dxPilvoConfig::NO_FILE},
        {large, dxPilvoConfig::MALFORMED},
    };
    for (const auto& c : cases)
    {
        dxPilvoConfig config;
        EXPECT_EQ(config.ReadFile(c.path), c.result) << c.path;
        // Every refusal, whatever its kind, comes with a reason.
        EXPECT_FALSE(config.GetReason().empty()) << c.path;
    }
}
} // namespace
