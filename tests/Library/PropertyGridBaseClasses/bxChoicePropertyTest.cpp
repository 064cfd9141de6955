/*
 * Tests for the choice kinds and the category kind. bxEnumProperty keeps a value, a position and a
 * label taken from a shared wxPGChoices list. bxEditEnumProperty also keeps typed numbers that
 * match no choice, as long as they fall in its min and max range. Most tests drive a property
 * directly through SetValue, SetValueFromVariant, the undo calls and SaveToXml, then read its
 * m_Value, m_Index, m_Text and m_Changed. The grid-row tests use PropertyGridFixture's unshown
 * grid to check the toolkit row each kind builds.
 */
#include "UniverseTypes.h"
#include "AssertCapture.h"
#include "MessageBoxRecorder.h"
#include "PropertyGridFixture.h"
#include "bxCategoryProperty.h"
#include "bxEditEnumProperty.h"
#include "bxEnumProperty.h"
#include "bxObjectWithProperties.h"

#include <gtest/gtest.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

namespace
{
class EnumPropertyTest : public ::testing::Test
{
protected:
    // No owner, the three universe types, and position 0, so each test starts on "ArtNet" with
    // value 0.
    EnumPropertyTest() : property(nullptr, "Universe Type", UniverseTypes(), wxPG_LABEL, 0, 0)
    {
        // Each test starts with the flag false, so any later true comes from the step under test.
        property.m_Changed = false;
    }

    // Checks value, position and label together. All three are fields the property keeps on its
    // own, so they can disagree.
    void ExpectSelection(int value, int index, const wxString& text)
    {
        EXPECT_EQ(property.m_Value, value);
        EXPECT_EQ(property.m_Index, index);
        EXPECT_EQ(property.m_Text, text);
    }

    bxEnumProperty property;
};

// One text fed through SetValueFromVariant, with the value and label the test expects. With
// UniverseTypes the position equals the value, so the test checks m_Index against value as well.
struct EnumTextCase
{
    const char* text;
    int value;
    const char* label;
};

class EnumFromText : public EnumPropertyTest, public ::testing::WithParamInterface<EnumTextCase>
{
};

TEST_P(EnumFromText, SelectsTheChoiceWithThatValueOrTheFirst)
{
    // Starting on sACN makes a fall back to the first choice visible.
    property.SetValue(1); // start away from the first choice
    const EnumTextCase& c = GetParam();
    property.SetValueFromVariant(wxVariant(wxString(c.text)), 0);
    EXPECT_EQ(property.m_Value, c.value) << "'" << c.text << "'";
    EXPECT_EQ(property.m_Index, c.value);
    EXPECT_EQ(property.m_Text, c.label);
}

// Only "2" names a choice value exactly. "7", "-1", "1e300" and the empty text fall back to
// ArtNet, and so does the label "Shownet", so choices are matched by value, never by label. "1.9"
// is expected to give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumFromText,
    ::testing::Values(EnumTextCase{"2", 2, "Shownet"}, EnumTextCase{"7", 0, "ArtNet"},
                      EnumTextCase{"", 0, "ArtNet"}, EnumTextCase{"-1", 0, "ArtNet"},
                      EnumTextCase{"1e300", 0, "ArtNet"}, EnumTextCase{"Shownet", 0, "ArtNet"},
                      EnumTextCase{"1.9", 1, "sACN"}));

TEST_F(EnumPropertyTest, NullVariantChangesNothing)
{
    property.SetValue(2);
    property.m_Changed = false;
    property.SetValueFromVariant(wxVariant(), 0);
    // The position stays 0 because SetValue(2) does not move it (see the outside-the-list test
    // below). The null variant leaves all three fields as SetValue left them.
    ExpectSelection(2, 0, "Shownet");
    EXPECT_FALSE(property.m_Changed);
}

TEST_F(EnumPropertyTest, TextsOfTheSelection)
{
    property.SetValueFromVariant(wxVariant(wxString("2")), 0);
    // The value string holds the number, while the grid column holds the label. The XML attribute
    // gets the number, and its name is the property name with the space turned into an underscore.
    EXPECT_EQ(property.GetValueString(nullptr), "2");
    EXPECT_EQ(property.GetColumnString(), "Shownet");
    EXPECT_EQ(property.GetAcnValue(), 2);
    EXPECT_EQ(property.GetValueAsVariant().GetLong(), 2);
    wxXmlNode node(wxXML_ELEMENT_NODE, "Port_1");
    property.SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("Universe_Type"), "2");
}

TEST_F(EnumPropertyTest, SetValueOutsideTheListChangesNothing)
{
    // Both 3 and -1 lie outside the three-choice list. Neither may set the change flag or move off
    // ArtNet.
    property.SetValue(3);
    property.SetValue(-1);
    ExpectSelection(0, 0, "ArtNet");
    EXPECT_FALSE(property.m_Changed);

    property.SetValue(1);
    ExpectSelection(1, 0, "sACN"); // the position is left as it was
    EXPECT_TRUE(property.m_Changed);
}

TEST_F(EnumPropertyTest, ChoicesShareTheCallersDataWithoutACopy)
{
    // The constructors are given one wxPGChoices object. Comparing data pointers checks that both
    // properties refer to the same list data instead of holding their own.
    wxPGChoices choices = UniverseTypes();
    bxEnumProperty first(nullptr, "Type", choices, wxPG_LABEL, 0, 0);
    bxEnumProperty second(nullptr, "Type", choices, wxPG_LABEL, 0, 1);
    EXPECT_EQ(first.m_Choices.GetDataPtr(), choices.GetDataPtr());
    EXPECT_EQ(second.m_Choices.GetDataPtr(), choices.GetDataPtr());
}

TEST_F(EnumPropertyTest, UndoRestoresValuePositionAndText)
{
    property.SetValueFromVariant(wxVariant(wxString("2")), 0);
    // The returned block is opaque. DeleteUndoProperty must release it after UndoProperty has used
    // it.
    void* saved = property.GetPropertyUndoStruct();
    property.SetValueFromVariant(wxVariant(wxString("1")), 0);
    property.m_Changed = false;
    property.UndoProperty(saved);
    property.DeleteUndoProperty(saved);
    ExpectSelection(2, 2, "Shownet");
    // Undo puts back all three fields without setting the change flag.
    EXPECT_FALSE(property.m_Changed);
}

TEST(EnumPropertyInit, InvalidPositionIsReportedByAnAssertionNamingTheCondition)
{
    // AssertCapture records assertion texts raised while it lives, so the assertion from the
    // constructor below can be checked without stopping the test.
    AssertCapture capture;
    // Position 3 is past the last of the three choices.
    bxEnumProperty property(nullptr, "Type", UniverseTypes(), wxPG_LABEL, 0, 3);
    EXPECT_TRUE(capture.Saw("(int)m_Choices.GetCount() > (unsigned int)m_Index"));
    EXPECT_EQ(property.m_Value, 0);
    // After the failed position check the value stays 0 and no label is set.
    EXPECT_TRUE(property.m_Text.empty());
}

// An owner that refills the list through the choice hook.
class RefillingOwner : public bxObjectWithProperties
{
public:
    // Replaces the whole list with one choice, value 5, and records which property asked.
    void GetNewChoices(bxProperty* property, wxPGChoices* choices) override
    {
        asked = property;
        choices->Clear();
        choices->Add("Only", 5);
    }
    bxProperty* asked = nullptr;
};

TEST(EnumChoiceHook, OwnerRefillsTheListBeforeAVariantIsRead)
{
    RefillingOwner owner;
    bxEnumProperty property(&owner, "Type", UniverseTypes(), wxPG_LABEL, 0, 0);
    // "5" is not a value in UniverseTypes. It only selects "Only" if the owner's list is fetched
    // before the text is matched.
    property.SetValueFromVariant(wxVariant(wxString("5")), 0);
    EXPECT_EQ(owner.asked, &property);
    EXPECT_EQ(property.m_Value, 5);
    EXPECT_EQ(property.m_Text, "Only");
}

class EditEnumPropertyTest : public ::testing::Test
{
protected:
    // Three choices, 1, 100 and 512, within a range of 1 to 512, starting on position 0 (value 1).
    // MessageBoxRecorder collects message boxes instead of showing them.
    EditEnumPropertyTest()
    {
        choices.Add("1", 1);
        choices.Add("100", 100);
        choices.Add("512", 512);
        property.Init(nullptr, "DMX Address", choices, wxPG_LABEL, 0, 0);
        property.SetMinAndMax(1, 512);
        property.m_Changed = false;
    }

    void Type(const char* text) { property.SetValueFromVariant(wxVariant(wxString(text)), 0); }

    wxPGChoices choices;
    bxEditEnumProperty property;
    MessageBoxRecorder boxes;
};

TEST_F(EditEnumPropertyTest, ChoiceValueSelectsTheChoice)
{
    Type("100");
    EXPECT_EQ(property.m_Index, 1);
    EXPECT_EQ(property.m_Value, 100);
    EXPECT_EQ(property.GetValue(), "100");
    EXPECT_TRUE(property.m_Changed);
    EXPECT_TRUE(boxes.shown.empty());
}

// 250 is no choice value but lies in the range. Position -1 marks a value outside the list, and
// the text keeps what was typed.
TEST_F(EditEnumPropertyTest, TypedNumberInRangeIsKeptAsTyped)
{
    Type("250");
    EXPECT_EQ(property.m_Value, 250);
    EXPECT_EQ(property.m_Index, -1);
    EXPECT_EQ(property.m_Text, "250");
    EXPECT_TRUE(boxes.shown.empty());
}

// A text the edit kind must refuse, and whether refusing it shows a box.
struct RejectedCase
{
    const char* text;
    bool message;
};

class EditEnumRejects : public EditEnumPropertyTest,
                        public ::testing::WithParamInterface<RejectedCase>
{
};

TEST_P(EditEnumRejects, KeepsTheValue)
{
    Type(GetParam().text);
    EXPECT_EQ(property.m_Value, 1);
    EXPECT_EQ(property.m_Index, 0);
    EXPECT_EQ(property.m_Text, "1");
    EXPECT_FALSE(property.m_Changed);
    // Numbers out of range, including one too large for an int, get a message. Texts that are not
    // whole numbers ("abc", "", "12abc") are refused silently.
    ASSERT_EQ(boxes.shown.size(), GetParam().message ? 1u : 0u) << GetParam().text;
    if (GetParam().message)
    {
        EXPECT_EQ(boxes.shown[0].text, "Please fill in a number between 1 and 512");
        EXPECT_EQ(boxes.shown[0].caption, "Message");
        EXPECT_EQ(boxes.shown[0].style, wxOK | wxCENTRE);
        EXPECT_EQ(boxes.shown[0].parent, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditEnumRejects,
                         ::testing::Values(RejectedCase{"600", true}, RejectedCase{"-3", true},
                                           RejectedCase{"99999999999999", true},
                                           RejectedCase{"abc", false}, RejectedCase{"", false},
                                           RejectedCase{"12abc", false}));

TEST_F(EditEnumPropertyTest, SetValueOutOfRangeSaysValueNotNumber)
{
    // SetValue with 0 is refused with a box worded "value" instead of the "number" used for typed
    // text, and the value stays 1.
    property.SetValue(0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Please fill in a value between 1 and 512");
    EXPECT_EQ(property.m_Value, 1);

    property.SetValue(250);
    EXPECT_EQ(property.m_Text, "250");
    EXPECT_EQ(property.m_Index, -1);
    // The text "512" matches a choice value, so the position becomes 2. No second box is shown.
    property.SetValue(wxString("512"));
    EXPECT_EQ(property.m_Index, 2);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(EditEnumPropertyTest, XmlHoldsTheTypedTextOrTheChoiceValue)
{
    wxXmlNode typed(wxXML_ELEMENT_NODE, "x");
    Type("250");
    property.SaveToXml(&typed);
    EXPECT_EQ(typed.GetAttribute("DMX_Address"), "250");

    wxXmlNode chosen(wxXML_ELEMENT_NODE, "x");
    Type("512");
    property.SaveToXml(&chosen);
    EXPECT_EQ(chosen.GetAttribute("DMX_Address"), "512");
}

TEST_F(EditEnumPropertyTest, CompareUsesTheOtherTextAsNumber)
{
    bxEditEnumProperty other;
    other.Init(nullptr, "DMX Address", choices, wxPG_LABEL, 0, 2);
    // Value 1 against the other's choice "512": the lower one compares as -1, and the order
    // reverses when swapped.
    EXPECT_EQ(property.CompareWith(&other), -1);
    EXPECT_EQ(other.CompareWith(&property), 1);
}

using ChoiceGridRow = PropertyGridFixture;

TEST_F(ChoiceGridRow, RowsCarryTheChoicesAndTheSelection)
{
    bxEnumProperty type(nullptr, "Universe Type", UniverseTypes(), wxPG_LABEL, 0, 2);
    wxPGProperty* typeRow = type.AddPropertyToPropertyGrid(grid);
    EXPECT_TRUE(typeRow->IsKindOf(wxCLASSINFO(wxEnumProperty)));
    EXPECT_EQ(typeRow->GetValue().GetLong(), 2);
    EXPECT_EQ(typeRow->GetChoices().GetCount(), 3u);

    wxPGChoices numbers;
    numbers.Add("one", 1);
    bxEditEnumProperty address;
    address.Init(nullptr, "Address", numbers, wxPG_LABEL, 0, 0);
    address.SetMinAndMax(1, 512);
    MessageBoxRecorder boxes;
    // 42 is in range but not in the list, so the row must show the typed number.
    address.SetValue(42);
    wxPGProperty* addressRow = address.AddPropertyToPropertyGrid(grid);
    EXPECT_TRUE(addressRow->IsKindOf(wxCLASSINFO(wxEditEnumProperty)));
    EXPECT_EQ(addressRow->GetValueAsString(0), "42");

    bxEditEnumProperty other;
    other.Init(nullptr, "Address", numbers, wxPG_LABEL, 0, 0);
    // The other property holds 1 while the row shows 42. Checking against a differing value marks
    // the row unspecified, as a mixed selection shows.
    other.InvalidateCheck(addressRow);
    EXPECT_TRUE(addressRow->IsValueUnspecified());
}

TEST_F(ChoiceGridRow, EnumUpdateFromRowSetsTheChoiceAndChangeFlag)
{
    bxEnumProperty type(nullptr, "Universe Type", UniverseTypes(), wxPG_LABEL, 0, 0);
    wxPGProperty* row = type.AddPropertyToPropertyGrid(grid);
    type.m_Changed = false;
    row->SetValue(wxVariant(1L));
    // The test expects false from the update while the label and change flag follow the row's new
    // value 1.
    EXPECT_FALSE(type.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(type.m_Text, "sACN");
    EXPECT_TRUE(type.m_Changed);
}

TEST_F(ChoiceGridRow, CategoryRowStartsExpandedUnlessSetOtherwise)
{
    bxCategoryProperty category(nullptr, "Port 1");
    EXPECT_EQ(category.GetName(), "Port 1");
    EXPECT_EQ(category.m_Flags, 0);
    EXPECT_TRUE(category.IsCategory());

    // The toolkit calls a row without children "not expanded"; the collapsed
    // flag is what decides how the row starts.
    wxPGProperty* expanded = category.AddPropertyToPropertyGrid(grid);
    EXPECT_TRUE(expanded->IsCategory());
    EXPECT_FALSE(expanded->HasFlag(wxPG_PROP_COLLAPSED));

    category.SetExpanded(false);
    bxCategoryProperty second(nullptr, "Port 2");
    // The collapsed flag is set before the row is made, so the row starts with it.
    second.SetExpanded(false);
    wxPGProperty* collapsed = second.AddPropertyToPropertyGrid(grid);
    EXPECT_TRUE(collapsed->HasFlag(wxPG_PROP_COLLAPSED));
}

TEST(CategoryProperty, CarriesNoValue)
{
    // A category writes no XML attribute, ignores a variant, and gives no text, no variant, no
    // undo block and equality with itself.
    bxCategoryProperty category(nullptr, "Generic");
    wxXmlNode node(wxXML_ELEMENT_NODE, "x");
    category.SaveToXml(&node);
    category.SetValueFromVariant(wxVariant(wxString("anything")), 0);
    EXPECT_EQ(node.GetAttributes(), nullptr);
    EXPECT_TRUE(category.GetValueString(nullptr).empty());
    EXPECT_TRUE(category.GetValueAsVariant().IsNull());
    EXPECT_EQ(category.CompareWith(&category), 0);
    EXPECT_EQ(category.GetPropertyUndoStruct(), nullptr);
}
} // namespace
