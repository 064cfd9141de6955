// The strict reading of configuration files: hand-edited values that the
// lenient reader would turn into other values are named, values that reach
// the device as written pass and are applied exactly, and what the file
// leaves out keeps the value it had.
#include "dxConfigCheck.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// A replacement that leaves the attribute out.
const std::string OMIT = "(omitted)";

// A document with every value given; `changes` replaces values by
// "Element Attribute".
std::string Document(const std::map<std::string, std::string>& changes = {})
{
    // A vector rather than a map keeps elements and attributes in the order written; each default
    // value is one the check passes, so a test that changes one value sees only that value's
    // problem.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
        elements = {
            {"Generic",
             {{"Name", "Stage"},
              {"IP_Address", "192.168.1.10"},
              {"Subnet_Mask", "255.255.255.0"},
              {"DHCP_Server_Enabled", "False"},
              {"Remote_Enabled", "True"},
              {"LED_Address", "258"}}},
            {"Port_1", {{"Mode", "False"}, {"Universe_ID", "5"}, {"Universe_Type", "2"}}},
            {"Port_2", {{"Mode", "True"}, {"Universe_ID", "1000"}, {"Universe_Type", "1"}}},
        };
    std::string text = "<PilvoConfig version=\"1.0\"><Pilvo>";
    for (const auto& element : elements)
    {
        text += "<" + element.first;
        for (const auto& attribute : element.second)
        {
            // The key joins element and attribute with a space, as in "Port_1 Mode", which is also
            // the form of Problem::where.
            const auto change = changes.find(element.first + " " + attribute.first);
            const std::string value = change == changes.end() ? attribute.second : change->second;
            // Values are pasted in unescaped, so a case can put character references, or even a
            // further attribute, into the text.
            if (value != OMIT)
                text += " " + attribute.first + "=\"" + value + "\"";
        }
        text += "/>";
    }
    return text + "</Pilvo></PilvoConfig>";
}

// The check of a document, which must be one the file reader accepts.
class Checked
{
public:
    explicit Checked(const std::string& text)
    {
        const dxPilvoConfig::Result result = m_Config.ReadText(text);
        EXPECT_EQ(result, dxPilvoConfig::ACCEPTED) << m_Config.GetReason() << "\n" << text;
        // An empty configuration in its place, so that the case fails on.
        if (result != dxPilvoConfig::ACCEPTED)
            m_Config.ReadText("<PilvoConfig version=\"1.0\"/>");
        // The check is built from the root of m_Config, which is declared before m_Check and so
        // outlives it; std::optional lets the check be built only after the reading.
        m_Check.emplace(m_Config.GetRoot());
    }
    dxConfigCheck& operator*() { return *m_Check; }
    dxConfigCheck* operator->() { return &*m_Check; }

    // "where=value" of each problem with an attribute, "where" of one with an
    // element, "where missing" of a missing one.
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const dxConfigCheck::Problem& problem : m_Check->GetProblems())
        {
            wxString text = problem.where;
            // An attribute's where holds a space, so a wrong Port_1 ID of 200 reads "Port_1
            // Universe_ID=200", while a missing Port_2 element reads "Port_2 missing".
            if (problem.missing)
                text += " missing";
            else if (problem.where.Contains(" "))
                text += "=" + problem.value;
            // utf8_string keeps non-ASCII text intact for comparison with the std::string
            // expectations.
            problems.push_back(text.utf8_string());
        }
        return problems;
    }

private:
    dxPilvoConfig m_Config;
    std::optional<dxConfigCheck> m_Check;
};

TEST(ConfigCheck, PassesWhatTheSavePageWritesAndAppliesItExactly)
{
    dxPilvo saved;
    saved.m_Name.SetValue("Stage Left");
    saved.m_IPAddress.SetValue("192.168.1.10");
    saved.m_Port2UniverseType.SetValue(dxUNIVERSE_SACN);
    // 63999 is the highest ID the check passes for sACN, as the range cases below show.
    saved.m_Port2UniverseID.SetValue(63999);
    Checked check(dxPilvoConfig::ToText(saved));

    EXPECT_EQ(check.Problems(), std::vector<std::string>());
    dxPilvo loaded;
    // A different name in the target shows that applying overwrites it with the file's name.
    loaded.m_Name.SetValue("Other");
    check->ApplyTo(loaded);
    // Comparing the whole text shows that every field made the round trip unchanged.
    EXPECT_EQ(dxPilvoConfig::ToText(loaded), dxPilvoConfig::ToText(saved));
}

// Each of these would reach the device as another value (or as raw bytes)
// through the lenient reader.
TEST(ConfigCheck, NamesEveryValueThatWouldNotReachTheDeviceAsWritten)
{
    const struct
    {
        const char* where;
        const char* value;
    } cases[] = {
        {"Port_1 Universe_Type", "Foo"},
        {"Port_1 Universe_Type", "3"},
        {"Port_1 Universe_Type", "Strand"},
        {"Port_2 Universe_ID", "99999999999"},
        {"Port_2 Universe_ID", "-5"},
        {"Port_2 Universe_ID", "0x10"},
        {"Port_2 Universe_ID", " 5"},
        {"Port_2 Universe_ID", "0"},     // sACN starts at 1
        {"Port_2 Universe_ID", "64000"}, // beyond sACN's range
        {"Port_1 Universe_ID", "128"},   // beyond Shownet's
        {"Port_1 Universe_ID", ""},
        {"Generic IP_Address", "300.1.2.3"},
        {"Generic IP_Address", "abc"},
        {"Generic IP_Address", "1.2.3"},
        {"Generic IP_Address", "1.2.3.4 "},
        {"Generic Subnet_Mask", "255.0.255.0"},
        {"Generic Remote_Enabled", "1"},
        {"Generic DHCP_Server_Enabled", "true"},
        {"Generic DHCP_Server_Enabled", "yes"},
        {"Port_1 Mode", "Input"},
        {"Generic LED_Address", "70000"},
        {"Generic LED_Address", "513"},
        {"Generic LED_Address", "+5"},
        {"Generic Name", "Seventeen chars!!"},
        {"Generic Name", "\xE6\x97\xA5\xE6\x9C\xAC"}, // beyond Latin-1
        {"Generic Name", "a&#9;b"},
        {"Generic Name", "a&#10;b"},
        {"Generic Name", "a&#127;b"},
    };
    for (const auto& c : cases)
    {
        // One value is changed at a time in an otherwise passing document, so each case must yield
        // exactly one problem.
        Checked check(Document({{c.where, c.value}}));
        // ASSERT keeps the index below from reading past an empty list.
        ASSERT_EQ(check->GetProblems().size(), 1u) << c.where << "=" << c.value;
        const dxConfigCheck::Problem& problem = check->GetProblems()[0];
        EXPECT_EQ(problem.where, c.where);
        EXPECT_FALSE(problem.missing);
        EXPECT_TRUE(problem.reason.StartsWith("allowed: ")) << problem.reason;
        EXPECT_TRUE(check->HasInvalidValues());
    }
}

TEST(ConfigCheck, PassesTypeNamesAndEveryValueAtTheEdgesOfItsRange)
{
    const struct
    {
        std::map<std::string, std::string> changes;
        void (*expect)(const dxPilvo&);
    } cases[] = {
        {{{"Port_1 Universe_Type", "sACN"}, {"Port_1 Universe_ID", "1"}},
         [](const dxPilvo& p)
         {
             EXPECT_EQ(p.m_Port1UniverseType.GetValue(), dxUNIVERSE_SACN);
             EXPECT_EQ(p.m_Port1UniverseID.GetValue(), 1u);
         }},
        {{{"Port_1 Universe_Type", "Art-Net"}, {"Port_1 Universe_ID", "255"}},
         [](const dxPilvo& p)
         {
             EXPECT_EQ(p.m_Port1UniverseType.GetValue(), dxUNIVERSE_ARTNET);
             EXPECT_EQ(p.m_Port1UniverseID.GetValue(), 255u);
         }},
        {{{"Port_1 Universe_Type", "artnet"}, {"Port_1 Universe_ID", "0"}},
         [](const dxPilvo& p) { EXPECT_EQ(p.m_Port1UniverseType.GetValue(), dxUNIVERSE_ARTNET); }},
        {{{"Port_2 Universe_Type", "Shownet"}, {"Port_2 Universe_ID", "127"}},
         [](const dxPilvo& p)
         {
             EXPECT_EQ(p.m_Port2UniverseType.GetValue(), dxUNIVERSE_SHOWNET);
             EXPECT_EQ(p.m_Port2UniverseID.GetValue(), 127u);
         }},
        {{{"Port_2 Universe_ID", "63999"}},
         [](const dxPilvo& p) { EXPECT_EQ(p.m_Port2UniverseID.GetValue(), 63999u); }},
        {{{"Generic LED_Address", "512"}},
         [](const dxPilvo& p) { EXPECT_EQ(p.m_LEDAddress.GetValue(), 512u); }},
        {{{"Generic IP_Address", "010.0.0.255"}, {"Generic Subnet_Mask", "0.0.0.0"}},
         [](const dxPilvo& p)
         {
             // The leading zero passes the check and is dropped when the address is applied.
             EXPECT_EQ(p.m_IPAddress.GetValue(), "10.0.0.255");
             EXPECT_EQ(p.m_SubnetMask.GetValue(), "0.0.0.0");
         }},
        {{{"Generic Name", "Sixteen chars!!!"}},
         [](const dxPilvo& p) { EXPECT_EQ(p.m_Name.GetValue(), "Sixteen chars!!!"); }},
        {{{"Generic Name", "B\xC3\xBChne \xC2\xA0"}}, // Latin-1 letters and no-break space
         [](const dxPilvo& p)
         { EXPECT_EQ(p.m_Name.GetValue(), wxString::FromUTF8("B\xC3\xBChne \xC2\xA0")); }},
        {{{"Port_1 Mode", "True"}, {"Generic Remote_Enabled", "False"}},
         [](const dxPilvo& p)
         {
             EXPECT_TRUE(p.m_Port1Mode.GetValue());
             EXPECT_FALSE(p.m_RemoteEnabled.GetValue());
         }},
    };
    // Each case sets values at the edge of a range, or spells a type by name in either form
    // ("Art-Net" or "artnet"); the document must pass, and ApplyTo must set exactly those values.
    for (const auto& c : cases)
    {
        Checked check(Document(c.changes));
        // The first changed value labels a failing case.
        EXPECT_EQ(check.Problems(), std::vector<std::string>()) << c.changes.begin()->second;
        dxPilvo pilvo;
        check->ApplyTo(pilvo);
        c.expect(pilvo);
    }
}

TEST(ConfigCheck, WhatTheFileLeavesOutIsMissingAndKeepsItsValue)
{
    // LED_Address and Port_1 Mode are left out as attributes, and Port_2 is removed below as a
    // whole element.
    std::string text = Document({{"Generic LED_Address", OMIT}, {"Port_1 Mode", OMIT}});
    const std::size_t port2 = text.find("<Port_2");
    // This erases from "<Port_2" through its closing "/>", the + 2 taking in those two characters.
    text.erase(port2, text.find("/>", port2) + 2 - port2);
    Checked check(text);

    EXPECT_EQ(check.Problems(),
              (std::vector<std::string>{"Generic LED_Address missing", "Port_1 Mode missing",
                                        "Port_2 missing"}));
    // Missing values are counted apart from invalid ones: the document is incomplete but holds
    // nothing wrong.
    EXPECT_TRUE(check->HasMissingValues());
    EXPECT_FALSE(check->HasInvalidValues());
    EXPECT_FALSE(check->IsGiven(dxConfigCheck::LED_ADDRESS));
    // With Port_2 gone, its mode has no text to read.
    EXPECT_FALSE(check->GetText(dxConfigCheck::PORT2_MODE));

    // The lenient reader would set the LED address and port 1's mode from
    // the empty text; here they keep what the device holds.
    dxPilvo device;
    device.m_LEDAddress.SetValue(7);
    device.m_Port1Mode.SetValue(true);
    // Port_2's ID is set so that keeping it shows the missing element was skipped on apply.
    device.m_Port2UniverseID.SetValue(9);
    check->ApplyTo(device);
    EXPECT_EQ(device.m_LEDAddress.GetValue(), 7u);
    EXPECT_TRUE(device.m_Port1Mode.GetValue());
    EXPECT_EQ(device.m_Port2UniverseID.GetValue(), 9u);
    // Name was given in the document, so it is applied as "Stage".
    EXPECT_EQ(device.m_Name.GetValue(), "Stage");
}

TEST(ConfigCheck, NamesWhatNoSettingReads)
{
    // settings drops the opening PilvoConfig tag, and body then drops the closing one, which
    // leaves just "<Pilvo>...</Pilvo>".
    const std::string settings =
        Document().substr(std::string("<PilvoConfig version=\"1.0\">").size());
    const std::string body =
        settings.substr(0, settings.size() - std::string("</PilvoConfig>").size());
    const struct
    {
        std::string text;
        std::vector<std::string> problems;
    } cases[] = {
        {"<PilvoConfig version=\"1.0\">" + body + body + "</PilvoConfig>", {"Pilvo"}},
        {"<PilvoConfig version=\"1.0\"><Other/>" + body + "</PilvoConfig>", {"Other"}},
        {Document({{"Generic IP_Address", "1.2.3.4\" IP_Adress=\"1.2.3.5"}}),
         {"Generic IP_Adress=1.2.3.5"}},
        {"<PilvoConfig version=\"1.0\"><Pilvo Name=\"X\">" + body.substr(7) + "</PilvoConfig>",
         {"Pilvo Name=X"}},
        {"<PilvoConfig version=\"1.0\"><Pilvo><Port_3/>" + body.substr(7) + "</PilvoConfig>",
         {"Port_3"}},
        {"<PilvoConfig version=\"1.0\"><Pilvo><Port_1 Mode=\"True\" "
         "Universe_ID=\"1\" Universe_Type=\"0\"/>" +
             body.substr(7) + "</PilvoConfig>",
         {"Port_1"}},
        {"<PilvoConfig version=\"1.0\"/>", {"Pilvo missing"}},
    };
    // The cases are a second Pilvo element, an unknown element, an attribute slipped in through an
    // unescaped value, an attribute on Pilvo, an unknown port, a second Port_1 ahead of the full
    // one, and no Pilvo at all; body.substr(7) drops the seven characters of "<Pilvo>" so that a
    // case can open that element its own way.
    for (const auto& c : cases)
    {
        Checked check(c.text);
        EXPECT_EQ(check.Problems(), c.problems) << c.text;
    }
}

TEST(ConfigCheck, AnIDWithoutItsTypeIsCheckedAgainstTheTypeItWillBeWrittenWith)
{
    // Port_1 gives an ID of 200 but no type, so the type the device object already holds decides
    // the range.
    const std::string text =
        Document({{"Port_1 Universe_Type", OMIT}, {"Port_1 Universe_ID", "200"}});
    dxPilvo shownet;
    shownet.m_Port1UniverseType.SetValue(dxUNIVERSE_SHOWNET);
    dxPilvo artNet;

    Checked refused(text);
    // Before CheckAgainst only the missing type is named, because the ID cannot be judged without
    // a type.
    EXPECT_EQ(refused.Problems(), std::vector<std::string>{"Port_1 Universe_Type missing"});
    refused->CheckAgainst(shownet);
    // Against Shownet, 200 is beyond the 127 that passes for it above, so the ID is named after
    // the missing type.
    EXPECT_EQ(refused.Problems(),
              (std::vector<std::string>{"Port_1 Universe_Type missing", "Port_1 Universe_ID=200"}));

    Checked passed(text);
    // A second check of the same text, against a default dxPilvo, passes 200, and ApplyTo then
    // sets it.
    passed->CheckAgainst(artNet);
    EXPECT_FALSE(passed->HasInvalidValues());
    passed->ApplyTo(artNet);
    EXPECT_EQ(artNet.m_Port1UniverseID.GetValue(), 200u);
}
} // namespace
