/*
 * Tests bxProperty::ToXmlName, which keeps valid XML names except that spaces become underscores,
 * and writes every other character as _x followed by its hex code point and an underscore. A round
 * trip then saves an object with odd labels, parses the file back and loads it. SetObjectName
 * applies the same rule.
 */
#include "Lamp.h"
#include "bxObjectWithProperties.h"
#include "bxProperty.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace
{
struct NameCase
{
    const wchar_t* text;
    const wchar_t* expected;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    // Lets gtest print a case in failure messages by its input text as UTF-8.
    return out << wxString(c.text).utf8_string();
}

class XmlNameRule : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(XmlNameRule, GivesANameTheParserReadsBack)
{
    EXPECT_EQ(bxProperty::ToXmlName(GetParam().text), wxString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    ValidNamesStay, XmlNameRule,
    ::testing::Values(NameCase{L"Pilvo", L"Pilvo"},
                      NameCase{L"Universe ID", L"Universe_ID"}, // spaces, as always
                      NameCase{L"a-b.c_d:e9", L"a-b.c_d:e9"}, NameCase{L"_hidden", L"_hidden"},
                      NameCase{L"Lautst\u00e4rke", L"Lautst\u00e4rke"},
                      NameCase{L"\u00c9clairage", L"\u00c9clairage"},
                      NameCase{L"\u706f\u5149", L"\u706f\u5149"})); // CJK ideographs

INSTANTIATE_TEST_SUITE_P(
    OthersAreEscaped, XmlNameRule,
    ::testing::Values(NameCase{L"Pan (fine)", L"Pan__x0028_fine_x0029_"},
                      NameCase{L"R/G/B", L"R_x002F_G_x002F_B"},
                      NameCase{L"1st Spot", L"_x0031_st_Spot"}, // a leading digit
                      NameCase{L"-dash", L"_x002D_dash"}, NameCase{L".dot", L"_x002E_dot"},
                      NameCase{L"a\"b'c", L"a_x0022_b_x0027_c"},
                      NameCase{L"tab\there", L"tab_x0009_here"},
                      NameCase{L"\U0001F4A1", L"_x1F4A1_"}, // outside the parser's name characters
                      NameCase{L"", L"_"}));

// An object whose element, category and attribute names all need the rule.
class OddlyNamed : public bxObjectWithProperties
{
public:
    OddlyNamed()
    {
        SetObjectName("2nd Fixture (left)");
        AddProperty(m_Level.Init(this, "Level %", wxPG_LABEL, 0, 7));
        AddProperty(m_Category.Init(this, "Pan/Tilt"));
        AddProperty(m_Speed.Init(this, "Speed (ms)", wxPG_LABEL, 0, "fast"));
    }

    bxUIntProperty m_Level;
    bxCategoryProperty m_Category;
    bxStringProperty m_Speed;
};

// The saved text serves both as input to the parser and as the failure message.
wxString Saved(wxXmlDocument& document)
{
    wxStringOutputStream out;
    document.Save(out);
    return out.GetString();
}

TEST(XmlNames, AnObjectWithOddLabelsIsWrittenAsAFileThatReadsBack)
{
    OddlyNamed original;
    original.m_Level.SetValue(42);
    original.m_Speed.SetValue("slow");
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Root"));
    original.SaveToXml(document.GetRoot());

    wxStringInputStream in(Saved(document));
    wxXmlDocument reread;
    // The load fails if any written element or attribute name is not a valid XML name.
    ASSERT_TRUE(reread.Load(in)) << Saved(document);
    wxXmlNode* element = reread.GetRoot()->GetChildren();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), original.m_ObjectName);

    OddlyNamed copy;
    copy.LoadFromXml(element);
    EXPECT_EQ(copy.m_Level.GetValue(), 42u);
    EXPECT_EQ(copy.m_Speed.GetValue(), "slow");
}

TEST(XmlNames, ObjectNamesFollowTheRuleAndValidOnesStay)
{
    Lamp lamp;
    lamp.SetObjectName("Moving Head");
    EXPECT_EQ(lamp.m_ObjectName, "Moving_Head");
    lamp.SetObjectName("3 Lamps");
    // "3 Lamps": the 3 becomes _x0033_ and the space becomes _, giving _x0033__Lamps.
    EXPECT_EQ(lamp.m_ObjectName, "_x0033__Lamps");
}
} // namespace
