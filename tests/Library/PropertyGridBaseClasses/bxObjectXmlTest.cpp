/*
 * Saves bxObjectWithProperties objects into wxXmlNode trees and loads them back, using
 * PilvoLikeObject and the local FixtureObject. Saving inserts one element named after the object
 * in front of the parent's children, writes uncategorised properties as its attributes, and writes
 * each category as a child element with its properties as attributes; spaces in names become
 * underscores. Loading is checked through value texts: Values snapshots every non-category
 * property, With applies a case's expected changes, and the two snapshots are compared. Outline
 * flattens a tree into indented lines so that one comparison covers names, values and order.
 * SerialPilvo checks the hooks for data that no property holds.
 */
#include "PilvoLikeObject.h"
#include "UniverseTypes.h"
#include "bxBoolProperty.h"
#include "bxCategoryProperty.h"
#include "bxEnumProperty.h"
#include "bxIntProperty.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<wxString>;
using Texts = std::map<wxString, wxString>; // property name to value text

// Properties before any category, one that stays out of XML, and a category
// and attribute whose labels have spaces.
class FixtureObject : public bxObjectWithProperties
{
public:
    FixtureObject()
    {
        // The space becomes an underscore, so this object saves as a "Moving_Head" element.
        SetObjectName("Moving Head");
        AddProperty(m_Count.Init(this, "Count", wxPG_LABEL, 0, 5));
        // These are the limits the load cases check: values outside 1 to 512 wrap around rather
        // than clamp.
        m_Count.SetMinAndMax(1, 512);
        // bxPROPERTY_NO_XML keeps Secret out of the saved element, and a Secret attribute is
        // ignored on load.
        AddProperty(m_Secret.Init(this, "Secret", wxPG_LABEL, bxPROPERTY_NO_XML, "hidden"));
        AddProperty(m_Label.Init(this, "Label", wxPG_LABEL, 0, "Spot"));
        // The category "Dimmer Curve" becomes the child element Dimmer_Curve and prefixes the name
        // of the Gamma property that follows it.
        AddProperty(m_Curve.Init(this, "Dimmer Curve"));
        AddProperty(m_Gamma.Init(this, "Gamma Value", wxPG_LABEL, 0, -3));
        // Leaving the category: this one belongs to the object's element
        // although a category element came before it.
        m_CurrentCategory.clear();
        AddProperty(m_Notes.Init(this, "Notes", wxPG_LABEL, 0, "none"));
    }

    bxUIntProperty m_Count;
    bxStringProperty m_Secret, m_Label;
    bxCategoryProperty m_Curve;
    bxIntProperty m_Gamma;
    bxStringProperty m_Notes;
};

// The tree below `node`, one line per node: its name, then its attributes in
// order, indented by depth. Comparing outlines checks names, values and the
// order of both.
void AppendOutline(const wxXmlNode* node, int depth, Lines& lines)
{
    // Two spaces per level of depth, with attributes in the order the node holds them.
    wxString line = wxString(' ', 2 * depth) + node->GetName();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        line += " " + a->GetName() + "=\"" + a->GetValue() + "\"";
    lines.push_back(line);
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        AppendOutline(child, depth + 1, lines);
}

Lines Outline(const wxXmlNode* node)
{
    Lines lines;
    AppendOutline(node, 0, lines);
    return lines;
}

// The value text of every property that is not a category.
Texts Values(bxObjectWithProperties& object)
{
    Texts values;
    // Categories are skipped because they carry no value of their own; each other property is
    // keyed by its full name.
    for (bxProperty* property : *object.GetPropertyList(nullptr))
        if (!property->IsCategory())
            values[property->GetName()] = property->GetValueString(nullptr);
    return values;
}

Texts With(Texts values, const Texts& changes)
{
    // at() throws for a name that Values did not produce, so a misspelled name in a case fails
    // loudly instead of adding an entry.
    for (const auto& [name, value] : changes)
        values.at(name) = value;
    return values;
}

// Parses document bytes as a file would be read; null when not well-formed.
std::unique_ptr<wxXmlDocument> Parse(const std::string& bytes)
{
    // Reading raw bytes through a stream lets the document's own encoding declaration apply, as it
    // would for a file; the Latin-1 case depends on this.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(in))
        return nullptr;
    return document;
}

// The categories are saved in property order. Bools are written as "True" and "False", and
// attribute names take underscores where the labels have spaces.
TEST(PilvoXmlSave, DefaultsWriteOneElementWithThreeCategoryElements)
{
    PilvoLikeObject pilvo;
    wxXmlNode root(wxXML_ELEMENT_NODE, "PilvoConfig");
    pilvo.SaveToXml(&root);

    EXPECT_EQ(Outline(&root),
              (Lines{"PilvoConfig", "  Pilvo",
                     "    Generic Name=\"My Pilvo\" IP_Address=\"0.0.0.0\" Subnet_Mask=\"0.0.0.0\" "
                     "DHCP_Server_Enabled=\"True\" Remote_Enabled=\"True\" LED_Address=\"0\"",
                     "    Port_1 Mode=\"False\" Universe_ID=\"0\" Universe_Type=\"0\"",
                     "    Port_2 Mode=\"False\" Universe_ID=\"0\" Universe_Type=\"0\""}));
}

// The new element becomes the first child with its parent link set, ahead of the existing
// children. The root's own attributes are left unchanged.
TEST(PilvoXmlSave, ElementGoesInFrontOfTheParentsChildren)
{
    PilvoLikeObject pilvo;
    wxXmlNode root(wxXML_ELEMENT_NODE, "PilvoConfig");
    root.AddAttribute("version", "1.0");
    root.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "First"));
    root.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Second"));

    pilvo.SaveToXml(&root);

    Lines topLevel;
    for (const wxXmlNode* child = root.GetChildren(); child; child = child->GetNext())
        topLevel.push_back(child->GetName());
    EXPECT_EQ(topLevel, (Lines{"Pilvo", "First", "Second"}));
    EXPECT_EQ(root.GetChildren()->GetParent(), &root);
    EXPECT_EQ(Outline(&root)[0], "PilvoConfig version=\"1.0\"") << "parent's attributes untouched";
}

// Every value differs from its default, with texts the XML writer must escape
// and characters outside ASCII, so that nothing survives by coincidence.
TEST(PilvoXmlRoundTrip, UTF8DocumentTextRestoresEveryValue)
{
    PilvoLikeObject source;
    source.m_Name.SetValue(wxString::FromUTF8("<Zoë & \"Ö\">'"));
    source.m_IPAddress.SetValue(wxString::FromUTF8("a\tb\nc ]]> &amp; 日本語 😀"));
    source.m_SubnetMask.SetValue("255.255.255.0");
    source.m_DHCPServerEnabled.SetValue(false);
    source.m_RemoteEnabled.SetValue(false);
    source.m_LEDAddress.SetValue(65535);
    source.m_Port1Mode.SetValue(true);
    source.m_Port1UniverseID.SetValue(4294967295u);
    source.m_Port1UniverseType.SetValue(2);
    source.m_Port2Mode.SetValue(true);
    source.m_Port2UniverseID.SetValue(7);
    source.m_Port2UniverseType.SetValue(1);

    // Values compares texts, so the loop below first proves that no saved text equals its default.
    // A match after loading then cannot come from the defaults.
    PilvoLikeObject fresh;
    const Texts saved = Values(source);
    const Texts defaults = Values(fresh);
    for (const auto& [name, value] : saved)
        ASSERT_NE(value, defaults.at(name)) << name;

    // The document is saved to text and parsed again, so escaping and UTF-8 encoding really go
    // through the writer and reader, not just through in-memory nodes.
    wxXmlDocument out;
    out.SetFileEncoding("UTF-8");
    out.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "PilvoConfig"));
    source.SaveToXml(out.GetRoot());
    wxString text;
    wxStringOutputStream textOut(&text);
    ASSERT_TRUE(out.Save(textOut, 2));

    wxStringInputStream textIn(text);
    wxXmlDocument in;
    ASSERT_TRUE(in.Load(textIn)) << text;
    // LoadFromXml takes the object's own element, the first child of the root, not the document
    // root.
    wxXmlNode* element = in.GetRoot()->GetChildren();
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->GetName(), "Pilvo");
    fresh.LoadFromXml(element);

    EXPECT_EQ(Values(fresh), saved) << text;
}

// Gives every value a text that differs from the default and from what an
// empty text gives, so that kept, read and emptied values can be told apart.
void SetDistinctValues(PilvoLikeObject& target)
{
    target.m_Name.SetValue("Before");
    target.m_IPAddress.SetValue("10.0.0.1");
    target.m_SubnetMask.SetValue("255.0.0.0");
    target.m_DHCPServerEnabled.SetValue(false);
    target.m_RemoteEnabled.SetValue(false);
    target.m_LEDAddress.SetValue(5);
    target.m_Port1Mode.SetValue(true);
    target.m_Port1UniverseID.SetValue(11);
    target.m_Port1UniverseType.SetValue(2);
    target.m_Port2Mode.SetValue(true);
    target.m_Port2UniverseID.SetValue(42);
    target.m_Port2UniverseType.SetValue(1);
}

// A Generic element that repeats SetDistinctValues except for the name.
std::string GenericNamed(const std::string& name)
{
    return "<Generic Name=\"" + name +
           "\" IP_Address=\"10.0.0.1\" Subnet_Mask=\"255.0.0.0\""
           " DHCP_Server_Enabled=\"False\" Remote_Enabled=\"False\" LED_Address=\"5\"/>";
}

// Each case starts from SetDistinctValues, so a kept value, a read value and an emptied value all
// give different texts. The expected result is the before snapshot with the case's changes
// applied. Bools are read from "True"/"False" but their value texts are "yes"/"no".
TEST(PilvoXmlLoad, DocumentsSetWhatTheyHoldAndKeepTheRest)
{
    struct Case
    {
        const char* what;
        std::string document;
        Texts changes;
    };
    // 100000 characters shows that the 16-character cut applies to input of any length.
    const std::string longName(100000, 'A');
    const Case cases[] = {
        {"missing Port_2 element keeps port 2; element order does not matter",
         "<Pilvo><Port_1 Mode=\"False\" Universe_ID=\"3\" Universe_Type=\"1\"/>"
         "<Generic Name=\"Stage\" IP_Address=\"192.168.1.10\" Subnet_Mask=\"255.255.255.0\""
         " DHCP_Server_Enabled=\"True\" Remote_Enabled=\"True\" LED_Address=\"7\"/></Pilvo>",
         {{"GenericName", "Stage"},
          {"GenericIP Address", "192.168.1.10"},
          {"GenericSubnet Mask", "255.255.255.0"},
          {"GenericDHCP Server Enabled", "yes"},
          {"GenericRemote Enabled", "yes"},
          {"GenericLED Address", "7"},
          {"Port_1Mode", "no"},
          {"Port_1Universe ID", "3"},
          {"Port_1Universe Type", "1"}}},
        {"missing Universe_ID reads the empty text, i.e. 0",
         "<Pilvo><Port_2 Mode=\"True\" Universe_Type=\"2\"/></Pilvo>",
         {{"Port_2Universe ID", "0"}, {"Port_2Universe Type", "2"}}},
        {"a category element without attributes reads empty texts",
         "<Pilvo><Port_1/></Pilvo>",
         {{"Port_1Mode", "no"}, {"Port_1Universe ID", "0"}, {"Port_1Universe Type", "0"}}},
        {"only \"True\" is true: lower-case 'true' reads false",
         "<Pilvo><Port_1 Mode=\"true\" Universe_ID=\"11\" Universe_Type=\"2\"/></Pilvo>",
         {{"Port_1Mode", "no"}}},
        {"an unknown universe type selects the first choice",
         "<Pilvo><Port_2 Mode=\"True\" Universe_ID=\"42\" Universe_Type=\"7\"/></Pilvo>",
         {{"Port_2Universe Type", "0"}}},
        {"only the first of two category elements is read",
         "<Pilvo><Port_2 Mode=\"False\" Universe_ID=\"1\" Universe_Type=\"0\"/>"
         "<Port_2 Mode=\"True\" Universe_ID=\"2\" Universe_Type=\"2\"/></Pilvo>",
         {{"Port_2Mode", "no"}, {"Port_2Universe ID", "1"}, {"Port_2Universe Type", "0"}}},
        {"unknown attributes and elements are ignored, nested ones too",
         "<Pilvo Name=\"Top\" Colour=\"red\"><Extra Mode=\"False\"/>"
         "<Port_1 Mode=\"True\" Universe_ID=\"11\" Universe_Type=\"2\" Speed=\"9\">"
         "<Port_1 Universe_ID=\"99\"/></Port_1></Pilvo>",
         {}},
        {"an element without children keeps every categorised value", "<Pilvo/>", {}},
        {"category names are matched exactly", "<Pilvo><port_1 Mode=\"False\"/></Pilvo>", {}},
        {"a very long name is cut to 16 characters",
         "<Pilvo>" + GenericNamed(longName) + "</Pilvo>",
         {{"GenericName", wxString('A', 16)}}},
        {"a non-ASCII name is cut by characters, not bytes",
         "<Pilvo>" + GenericNamed("ÄÖÜäöüßÆØÅæøåÉÈÊË") + "</Pilvo>",
         {{"GenericName", wxString::FromUTF8("ÄÖÜäöüßÆØÅæøåÉÈÊ")}}},
        {"a Latin-1 document is decoded",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Pilvo>" + GenericNamed("Caf\xe9") +
             "</Pilvo>",
         {{"GenericName", wxString::FromUTF8("Café")}}},
    };
    // Each case builds a fresh target, and SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PilvoLikeObject target;
        SetDistinctValues(target);
        const Texts before = Values(target);
        const std::unique_ptr<wxXmlDocument> parsed = Parse(c.document);
        // A null result would mean the case's own document is malformed, so the case stops there.
        ASSERT_NE(parsed, nullptr) << c.document;

        target.LoadFromXml(parsed->GetRoot());
        EXPECT_EQ(Values(target), With(before, c.changes));
    }
}

// The same text feeds both the unsigned id and the enum index. For example, "12abc" reads id 12
// from its leading digits but type 0, and "2.9" gives id 2 and type 2.
TEST(PilvoXmlLoadNumbers, UniverseTextsFollowTheNumberRules)
{
    struct Case
    {
        const char* text;
        unsigned int id;
        int type;
    };
    const Case cases[] = {
        {"1", 1, 1},
        {"", 0, 0},
        {"12abc", 12, 0},
        {"abc", 0, 0},
        {"-1", 4294967295u, 0}, // written as "-1", read back as the same 32 bits
        {"4294967296", 0, 0},   // taken to 32 bits
        {"2.9", 2, 2},          // the type's number is truncated
        {"1e999", 1, 0},        // out of double range: no choice
        {"nan", 0, 0},
        {"-2147483649", 2147483647u, 0}, // below int: no choice
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        PilvoLikeObject pilvo;
        // Type 2 is set first, so an expected 0 must come from reading the text and not from the
        // object's default.
        pilvo.m_Port1UniverseType.SetValue(2);
        const std::string document = std::string("<Pilvo><Port_1 Universe_ID=\"") + c.text +
                                     "\" Universe_Type=\"" + c.text + "\"/></Pilvo>";
        const std::unique_ptr<wxXmlDocument> parsed = Parse(document);
        ASSERT_NE(parsed, nullptr);
        pilvo.LoadFromXml(parsed->GetRoot());
        EXPECT_EQ(pilvo.m_Port1UniverseID.GetValue(), c.id);
        EXPECT_EQ(pilvo.m_Port1UniverseType.GetValue(), c.type);
    }
}

// Count, Label and Notes sit on the object element in property order, and Secret is left out.
// Notes stays on the object element although it was added after Gamma Value, because the category
// was cleared before it.
TEST(FixtureXml, UncategorisedGoOnTheObjectElementAndNoXmlIsLeftOut)
{
    FixtureObject fixture;
    wxXmlNode root(wxXML_ELEMENT_NODE, "Show");
    fixture.SaveToXml(&root);
    EXPECT_EQ(Outline(root.GetChildren()),
              (Lines{"Moving_Head Count=\"5\" Label=\"Spot\" Notes=\"none\"",
                     "  Dimmer_Curve Gamma_Value=\"-3\""}));
}

TEST(FixtureXml, LoadingAppliesLimitsAndLeavesNoXmlAlone)
{
    struct Case
    {
        const char* document;
        Texts changes;
    };
    const Case cases[] = {
        // 600 lies above the limit 512 and wraps to the bottom.
        {"<Moving_Head Count=\"600\" Secret=\"leaked\" Label=\"Wash\" Notes=\"read\">"
         "<Dimmer_Curve Gamma_Value=\"7\" Notes=\"wrong place\"/></Moving_Head>",
         {{"Count", "1"}, {"Label", "Wash"}, {"Dimmer_CurveGamma Value", "7"}, {"Notes", "read"}}},
        // Without children only the uncategorised values are read, here all
        // as empty texts; the count asks for 0, below the limit 1, and wraps
        // to the top.
        {"<Moving_Head Secret=\"leaked\"/>", {{"Count", "512"}, {"Label", ""}, {"Notes", ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        FixtureObject fixture;
        const Texts before = Values(fixture);
        const std::unique_ptr<wxXmlDocument> parsed = Parse(c.document);
        ASSERT_NE(parsed, nullptr);
        // A Notes attribute inside Dimmer_Curve is ignored because Notes is looked up on the
        // object element only; in the first case the Secret attribute is ignored too.
        fixture.LoadFromXml(parsed->GetRoot());
        EXPECT_EQ(Values(fixture), With(before, c.changes));
    }
}

// Keeps a serial number outside its properties, as derived objects do with
// data that no property holds.
class SerialPilvo : public PilvoLikeObject
{
public:
    // Records whether the element was still empty when the hook ran, which shows the hook is
    // called before any property attribute is written.
    void SaveExtraXmlInformation(wxXmlNode* element) override
    {
        savedIntoEmptyElement = !element->GetAttributes() && !element->GetChildren();
        element->AddAttribute("Serial", wxString::Format("%d", serial));
    }

    // Captures m_Name when the hook runs, which shows whether the properties were loaded first. A
    // missing Serial attribute reads as "0".
    void LoadExtraXmlInformation(wxXmlNode* element) override
    {
        nameWhenLoadingExtra = m_Name.GetValue();
        serial = wxAtoi(element->GetAttribute("Serial", "0"));
    }

    int serial = 1234;
    bool savedIntoEmptyElement = false;
    wxString nameWhenLoadingExtra;
};

TEST(ExtraXmlInformation, SavedBeforeThePropertiesAndLoadedAfterThem)
{
    SerialPilvo pilvo;
    wxXmlNode root(wxXML_ELEMENT_NODE, "PilvoConfig");
    pilvo.SaveToXml(&root);
    EXPECT_TRUE(pilvo.savedIntoEmptyElement);
    const Lines outline = Outline(&root);
    // Five lines: the root, Pilvo and its three category elements. Serial is the only attribute on
    // Pilvo, because PilvoLikeObject has no uncategorised properties.
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[1], "  Pilvo Serial=\"1234\"");

    const std::unique_ptr<wxXmlDocument> parsed =
        Parse("<Pilvo Serial=\"99\"><Generic Name=\"Loaded\"/></Pilvo>");
    ASSERT_NE(parsed, nullptr);
    pilvo.LoadFromXml(parsed->GetRoot());
    EXPECT_EQ(pilvo.serial, 99);
    EXPECT_EQ(pilvo.nameWhenLoadingExtra, "Loaded") << "called after the properties were read";
}
} // namespace
