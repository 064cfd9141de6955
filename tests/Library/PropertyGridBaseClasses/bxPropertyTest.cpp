/*
 * Covers the base property rules. Set derives the name, label, XML name and flags, and
 * construction gives the default state. A list of values is split at a separator and trimmed. A
 * "start/step" text is evaluated for an item index. A value is loaded from an XML node, or from
 * its first child element named after the category. GetColumnString defaults to the value string.
 * Tests use bxUIntProperty and bxStringProperty as concrete kinds.
 */
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <vector>

namespace
{
// Turns a wxArrayString into a std::vector so gtest can compare and print it.
std::vector<wxString> ToVector(const wxArrayString& items)
{
    return std::vector<wxString>(items.begin(), items.end());
}

using Items = std::vector<wxString>;

// wxPG_LABEL as the name makes the label the name; the XML name turns the space into an
// underscore.
TEST(PropertySet, NameDefaultsToTheLabelAndXmlNameReplacesSpaces)
{
    bxUIntProperty property;
    property.Set(nullptr, "Universe ID", wxPG_LABEL, 0);
    EXPECT_EQ(property.GetName(), "Universe ID");
    EXPECT_EQ(property.GetLabel(), "Universe ID");
    EXPECT_EQ(property.m_XmlName, "Universe_ID");
    EXPECT_EQ(property.m_Flags, 0);
}

// A given name is kept, while the XML name still comes from the label "Mode".
TEST(PropertySet, GivenNameIsKeptAndFlagsStored)
{
    bxUIntProperty property;
    property.Set(nullptr, "Mode", "PortMode", bxPROPERTY_UNIQUE);
    EXPECT_EQ(property.GetName(), "PortMode");
    EXPECT_EQ(property.m_XmlName, "Mode");
    EXPECT_EQ(property.m_Flags, bxPROPERTY_UNIQUE);
}

TEST(PropertySet, DefaultsAfterConstruction)
{
    bxUIntProperty property;
    EXPECT_EQ(property.m_Id, -1);
    EXPECT_TRUE(property.m_Changed);
    EXPECT_FALSE(property.m_Expanded);
    EXPECT_FALSE(property.m_IsMulti);
    EXPECT_EQ(property.m_Owner, nullptr);
    EXPECT_TRUE(property.GetCategory().empty());
}

// SetLabel leaves m_XmlName stale. SetXmlName rebuilds it from the current label and ignores its
// argument.
TEST(PropertyXmlName, SetLabelKeepsTheOldXmlNameUntilSetXmlName)
{
    bxUIntProperty property;
    property.Set(nullptr, "Old Label", wxPG_LABEL, 0);
    property.SetLabel("New Label");
    EXPECT_EQ(property.m_XmlName, "Old_Label");
    property.SetXmlName("ignored argument");
    EXPECT_EQ(property.m_XmlName, "New_Label");
}

// Spaces become underscores, and &, < and > are escaped as the expected text shows.
TEST(PropertyXmlName, SpacesBecomeUnderscoresAndCharactersANameCannotHoldAreEscaped)
{
    bxUIntProperty property;
    property.Set(nullptr, "Pan & Tilt <x>", wxPG_LABEL, 0);
    EXPECT_EQ(property.m_XmlName, "Pan__x0026__Tilt__x003C_x_x003E_");
}

// Empty text returns the property's own XML name; any other text is converted the same way.
TEST(PropertyXmlName, GetXmlNameOfEmptyTextIsTheOwnName)
{
    bxUIntProperty property;
    property.Set(nullptr, "Universe ID", wxPG_LABEL, 0);
    EXPECT_EQ(property.GetXmlName(""), "Universe_ID");
    EXPECT_EQ(property.GetXmlName("Pan Fine"), "Pan_Fine");
}

struct ArrayCase
{
    const char* text;
    char separator;
    Items expected;
};

class PropertyValueArray : public ::testing::TestWithParam<ArrayCase>
{
};

TEST_P(PropertyValueArray, SplitsAndTrims)
{
    const ArrayCase& c = GetParam();
    EXPECT_EQ(ToVector(bxProperty::GetValueArray(c.text, c.separator)), c.expected)
        << "text '" << c.text << "'";
}

// Items are trimmed. An empty item between separators or before a leading one is kept, but a
// trailing separator adds none. Empty text gives no items, and blank text gives one empty item.
INSTANTIATE_TEST_SUITE_P(Cases, PropertyValueArray,
                         ::testing::Values(ArrayCase{"a, b ,c", ',', {"a", "b", "c"}},
                                           ArrayCase{"a,,b", ',', {"a", "", "b"}},
                                           ArrayCase{"a,", ',', {"a"}}, ArrayCase{"", ',', {}},
                                           ArrayCase{"   ", ',', {""}},
                                           ArrayCase{" 1 / 2 ", '/', {"1", "2"}},
                                           ArrayCase{"no separator", ',', {"no separator"}},
                                           ArrayCase{",a", ',', {"", "a"}}));

struct ItemValueCase
{
    const char* text;
    int index;
    bool ok;
    double expected;
};

class PropertyCurrentItemValue : public ::testing::TestWithParam<ItemValueCase>
{
};

// result starts at -999 so the failing cases can show that it is left unwritten.
TEST_P(PropertyCurrentItemValue, EvaluatesStartPlusIndexTimesStep)
{
    const ItemValueCase& c = GetParam();
    double result = -999;
    EXPECT_EQ(bxProperty::GetCurrentItemValue(c.text, c.index, &result), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(result, c.expected) << c.text;
}

// "10/2" at index 3 gives 10+3*2=16. A single number ignores the index. Three parts, non-numbers
// or empty text fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyCurrentItemValue,
    ::testing::Values(ItemValueCase{"10/2", 3, true, 16}, ItemValueCase{"10/5", 0, true, 10},
                      ItemValueCase{"10/5", 2, true, 20}, ItemValueCase{"7", 4, true, 7},
                      ItemValueCase{"1.5 / -0.5", 2, true, 0.5},
                      ItemValueCase{"1/2/3", 0, false, -999}, ItemValueCase{"abc", 0, false, -999},
                      ItemValueCase{"1/x", 1, false, -999}, ItemValueCase{"", 0, false, -999}));

class PropertyLoadFromXml : public ::testing::Test
{
protected:
    // The property is named "Name", so it reads the "Name" attribute. m_Value is preset so a read
    // that writes nothing shows as "unchanged".
    PropertyLoadFromXml()
    {
        property.Set(nullptr, "Name", wxPG_LABEL, 0);
        property.m_Value = "unchanged";
    }

    static wxXmlNode* Child(wxXmlNode* parent, const wxString& name, const wxString& value)
    {
        auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        child->AddAttribute("Name", value);
        parent->AddChild(child);
        return child;
    }

    bxStringProperty property;
    wxXmlNode root{wxXML_ELEMENT_NODE, "Pilvo"};
};

// With no category set, the attribute is read from the node passed in.
TEST_F(PropertyLoadFromXml, WithoutCategoryReadsTheNodeItself)
{
    root.AddAttribute("Name", "From root");
    property.LoadFromXml(&root);
    EXPECT_EQ(property.GetValue(), "From root");
}

TEST_F(PropertyLoadFromXml, MissingCategoryElementChangesNothing)
{
    property.SetCategory("Generic");
    Child(&root, "Other", "wrong");
    property.LoadFromXml(&root);
    EXPECT_EQ(property.GetValue(), "unchanged");
}

// Of two "Generic" children, only the first is read.
TEST_F(PropertyLoadFromXml, OnlyTheFirstCategoryElementIsRead)
{
    property.SetCategory("Generic");
    Child(&root, "Generic", "first");
    Child(&root, "Generic", "second");
    property.LoadFromXml(&root);
    EXPECT_EQ(property.GetValue(), "first");
}

// A text node with the category's name comes first but is passed over for the element.
TEST_F(PropertyLoadFromXml, TextNodesNamedLikeTheCategoryAreSkipped)
{
    property.SetCategory("text");
    root.AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", "stray text"));
    Child(&root, "text", "from the element");
    property.LoadFromXml(&root);
    EXPECT_EQ(property.GetValue(), "from the element");
}

// The category element exists but has no "Name" attribute, so the value becomes empty text rather
// than staying "unchanged".
TEST_F(PropertyLoadFromXml, MissingAttributeReadsAsEmptyText)
{
    property.SetCategory("Generic");
    root.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Generic"));
    property.LoadFromXml(&root);
    EXPECT_EQ(property.GetValue(), "");
}

TEST(PropertyColumnString, DefaultsToTheValueString)
{
    bxUIntProperty property(nullptr, "Count", wxPG_LABEL, 0, 42);
    EXPECT_EQ(property.GetColumnString(), property.GetValueString(nullptr));
    EXPECT_EQ(property.GetColumnString(), "42");
}
} // namespace
