/*
 * Tests the composite properties, which hold one number per child label in m_Values under a single
 * name. The local Fixture declares two of them around a category, so name lookup, copying and XML
 * go through bxObjectWithProperties as they would for a library user. The grid tests build a
 * summary row with one child row per number and feed typed text back through UpdatePropertyValue.
 * That covers skipped "*" items, "start/step" series indexed by m_ObjectIndex, and clamping to the
 * kind's range. AssertCapture records assertion reports by their expression text so bad indices
 * can be checked without stopping the run.
 */
#include "AssertCapture.h"
#include "PropertyGridFixture.h"
#include "bxCategoryProperty.h"
#include "bxMultiFloatProperty.h"
#include "bxMultiIntProperty.h"
#include "bxObjectWithProperties.h"
#include "bxUIntProperty.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <limits>
#include <vector>

namespace
{
// Builds the child label array from a literal list.
wxArrayString Labels(std::initializer_list<const char*> labels)
{
    wxArrayString array;
    for (const char* label : labels)
        array.Add(label);
    return array;
}

// A fixture with a position (X, Y) and a float pan/tilt after a category,
// as a library user would declare them.
class Fixture : public bxObjectWithProperties
{
public:
    // Head sits between the two composites. The tests below expect Pan Tilt's child names to carry
    // that category's name as a prefix, as in "HeadPan Tilt.Tilt Fine".
    Fixture()
    {
        SetObjectName("Fixture");
        AddProperty(m_Position.Init(this, "Position", Labels({"X", "Y"}), 0));
        AddProperty(m_Head.Init(this, "Head"));
        AddProperty(m_PanTilt.Init(this, "Pan Tilt", Labels({"Pan", "Tilt Fine"}), 0));
    }

    bxMultiIntProperty m_Position;
    bxCategoryProperty m_Head;
    bxMultiFloatProperty m_PanTilt;
};

// A composite takes its name and m_ElementName from its label and gets one child per label, all
// starting at 0. A default-built one has no children and no values.
TEST(MultiProperty, ConstructionNamesItAfterTheLabelWithZeroChildren)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X", "Y", "Z"}), bxPROPERTY_NO_UNDO);
    EXPECT_TRUE(position.m_IsMulti);
    EXPECT_EQ(position.GetName(), "Position");
    EXPECT_EQ(position.m_ElementName, "Position");
    EXPECT_EQ(position.m_Flags, bxPROPERTY_NO_UNDO);
    EXPECT_EQ(position.GetChildrenCount(), 3);
    EXPECT_EQ(position.m_Values, (std::vector<int>{0, 0, 0}));

    bxMultiFloatProperty empty;
    EXPECT_TRUE(empty.m_IsMulti);
    EXPECT_EQ(empty.GetChildrenCount(), 0);
    EXPECT_TRUE(empty.m_Values.empty());
}

// HasLabel matches only a full "name.child" string, case-sensitively. The composite's name on its
// own does not match. SetChildLabel renames a child in place and ignores an index past the last
// child, leaving the count at 2.
TEST(MultiProperty, HasLabelMatchesChildNamesExactly)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X", "Y"}), 0);
    EXPECT_TRUE(position.HasLabel("Position.X"));
    EXPECT_TRUE(position.HasLabel("Position.Y"));
    EXPECT_FALSE(position.HasLabel("X"));
    EXPECT_FALSE(position.HasLabel("Position.x"));
    EXPECT_FALSE(position.HasLabel("Position"));
    EXPECT_FALSE(position.HasLabel("PositionX"));
    EXPECT_FALSE(position.HasLabel("Position.XY"));

    position.SetChildLabel("Width", 0);
    position.SetChildLabel("Ignored", 2);
    EXPECT_TRUE(position.HasLabel("Position.Width"));
    EXPECT_EQ(position.GetChildrenCount(), 2);
}

TEST(MultiProperty, SetValueMarksChangedOnlyWhenTheNumberChanges)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X", "Y"}), 0);
    position.m_Changed = false;
    position.SetValue(0, 1);
    EXPECT_FALSE(position.m_Changed);
    position.SetValue(7, 1);
    EXPECT_TRUE(position.m_Changed);
    EXPECT_EQ(position.GetValue(1), 7);
}

// Each kind asserts on an index past its children, and the two report different expression texts.
// SetValue then changes nothing, and GetValue returns 0.
TEST(MultiProperty, IndexBeyondTheChildrenIsReportedAndChangesNothing)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X"}), 0);
    bxMultiFloatProperty pan(nullptr, "Pan", Labels({"P"}), 0);
    AssertCapture capture;
    position.SetValue(5, 1);
    EXPECT_EQ(position.GetValue(1), 0);
    pan.SetValue(5, 3);
    EXPECT_EQ(pan.GetValue(3), 0);
    EXPECT_TRUE(capture.Saw("GetChildrenCount()>index"));
    EXPECT_TRUE(capture.Saw("GetChildrenCount()>(int)index"));
    EXPECT_EQ(position.m_Values, (std::vector<int>{0}));
}

struct EntryCase
{
    const char* text;
    int asInt;
    float asFloat;
};

class MultiEntry : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(MultiEntry, IntTruncatesAndFloatRoundsWithinTheirRanges)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X"}), 0);
    bxMultiFloatProperty pan(nullptr, "Pan", Labels({"P"}), 0);
    position.SetValueFromVariant(wxVariant(GetParam().text), 0);
    pan.SetValueFromVariant(wxVariant(GetParam().text), 0);
    EXPECT_EQ(position.GetValue(0), GetParam().asInt);
    EXPECT_EQ(pan.GetValue(0), GetParam().asFloat);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MultiEntry,
    ::testing::Values(EntryCase{"2.7", 2, 2.7f}, EntryCase{"-1.5", -1, -1.5f},
                      EntryCase{"1e12", std::numeric_limits<int>::max(), 1e12f},
                      EntryCase{"-1e12", std::numeric_limits<int>::min(), -1e12f},
                      EntryCase{"1e300", std::numeric_limits<int>::max(),
                                std::numeric_limits<float>::max()},
                      EntryCase{"abc", 0, 0.0f}));

// A "nan" read from text becomes 0 and replaces the earlier 4, so it never reaches an out-of-range
// int conversion.
TEST(MultiProperty, NanFromAFileNeverBecomesAnIntOutOfRange)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X"}), 0);
    position.SetValue(4, 0);
    position.SetValueFromVariant(wxVariant("nan"), 0);
    EXPECT_EQ(position.GetValue(0), 0);
}

// The value text is "label=value," for each child, trailing comma included. Floats are written
// with six decimals, and the column string and the variant carry the same text.
TEST(MultiProperty, ValueStringListsEveryChild)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X", "Y"}), 0);
    position.SetValue(1, 0);
    position.SetValue(-2, 1);
    EXPECT_EQ(position.GetValueString(nullptr), "X=1,Y=-2,");
    EXPECT_EQ(position.GetColumnString(), "X=1,Y=-2,");
    EXPECT_EQ(position.GetValueAsVariant().GetString(), "X=1,Y=-2,");

    bxMultiFloatProperty pan(nullptr, "Pan", Labels({"X"}), 0);
    pan.SetValue(1, 0);
    EXPECT_EQ(pan.GetValueString(nullptr), "X=1.000000,");
    EXPECT_EQ(pan.CompareWith(&pan), 0);
}

// Undo restores every child value and leaves m_Changed clear.
TEST(MultiProperty, UndoRestoresEveryChild)
{
    bxMultiIntProperty position(nullptr, "Position", Labels({"X", "Y"}), 0);
    position.SetValue(1, 0);
    position.SetValue(2, 1);
    void* saved = position.GetPropertyUndoStruct();
    position.SetValue(10, 0);
    position.SetValue(20, 1);
    position.m_Changed = false;
    position.UndoProperty(saved);
    position.DeleteUndoProperty(saved);
    EXPECT_EQ(position.m_Values, (std::vector<int>{1, 2}));
    EXPECT_FALSE(position.m_Changed);
}

// FindPropertyByName finds a composite by its own name or by any full child name, and returns null
// for an unknown child. GetPropertyStringByName returns the whole composite's text even when asked
// by a child name.
TEST(MultiProperty, ObjectsFindACompositeByItsChildNames)
{
    Fixture fixture;
    EXPECT_EQ(fixture.FindPropertyByName("Position"), &fixture.m_Position);
    EXPECT_EQ(fixture.FindPropertyByName("Position.Y"), &fixture.m_Position);
    EXPECT_EQ(fixture.FindPropertyByName("HeadPan Tilt.Tilt Fine"), &fixture.m_PanTilt);
    EXPECT_EQ(fixture.FindPropertyByName("Position.Z"), nullptr);
    EXPECT_EQ(fixture.GetPropertyStringByName("Position.Y"), "X=0,Y=0,");
}

// CopyFrom skips composites, so the target keeps its 9.
TEST(MultiProperty, CopyFromLeavesCompositesAsTheyAre)
{
    Fixture source, target;
    source.m_Position.SetValue(5, 0);
    target.m_Position.SetValue(9, 0);
    target.CopyFrom(&source);
    EXPECT_EQ(target.m_Position.GetValue(0), 9);
}

// A composite is not copied into a property of another kind that shares its name either, so 42
// stays.
TEST(MultiProperty, CopyFromACompositeIntoAnotherKindDoesNothing)
{
    Fixture source;
    source.m_Position.SetValue(5, 0);
    bxObjectWithProperties target;
    bxUIntProperty position(&target, "Position", wxPG_LABEL, 0, 42);
    target.AddProperty(&position);
    target.CopyFrom(&source);
    EXPECT_EQ(position.GetValue(), 42u);
}

// Saving gives each object an element, and inside it one element per composite, named after it,
// with an attribute per child. The composite after the category is nested inside the category's
// element, which is why Tilt_Fine is read from Head's child. Loading reads the same layout back.
TEST(MultiProperty, XmlHoldsOneElementPerCompositeWithAnAttributePerChild)
{
    Fixture fixture;
    fixture.m_Position.SetValue(3, 0);
    fixture.m_Position.SetValue(-4, 1);
    fixture.m_PanTilt.SetValue(1.5f, 1);
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    fixture.SaveToXml(&root);

    const wxXmlNode* element = root.GetChildren();
    const wxXmlNode* position = element->GetChildren();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetName(), "Position");
    EXPECT_EQ(position->GetAttribute("X"), "3");
    EXPECT_EQ(position->GetAttribute("Y"), "-4");
    const wxXmlNode* head = position->GetNext();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetName(), "Head");
    ASSERT_NE(head->GetChildren(), nullptr);
    EXPECT_EQ(head->GetChildren()->GetAttribute("Tilt_Fine"), "1.500000");

    Fixture copy;
    copy.LoadFromXml(root.GetChildren());
    EXPECT_EQ(copy.m_Position.m_Values, (std::vector<int>{3, -4}));
    // Pan was never set, so it comes back as 0.
    EXPECT_EQ(copy.m_PanTilt.m_Values, (std::vector<float>{0, 1.5f}));
}

// The label "Pan Tilt" and child "Tilt Fine" become Pan_Tilt and Tilt_Fine, which are valid XML
// names. That lets the document survive being written to text and parsed again.
TEST(MultiProperty, LabelsWithSpacesGiveNamesThatAFileReadsBack)
{
    Fixture fixture;
    fixture.m_PanTilt.SetValue(12.5f, 0);
    fixture.m_PanTilt.SetValue(-3.25f, 1);
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "root"));
    fixture.SaveToXml(document.GetRoot());
    wxStringOutputStream out;
    ASSERT_TRUE(document.Save(out));
    EXPECT_NE(out.GetString().Find("<Pan_Tilt Pan=\"12.500000\" Tilt_Fine=\"-3.250000\""),
              wxNOT_FOUND)
        << out.GetString();

    wxStringInputStream in(out.GetString());
    wxXmlDocument read;
    ASSERT_TRUE(read.Load(in));
    Fixture copy;
    copy.LoadFromXml(read.GetRoot()->GetChildren());
    EXPECT_EQ(copy.m_PanTilt.m_Values, (std::vector<float>{12.5f, -3.25f}));
}

// A child with no attribute keeps its value (8 stays). An attribute that is present is read and
// clamped like typed text, so 1e12 becomes the int maximum.
TEST(MultiProperty, XmlReadingLeavesMissingChildrenAndClampsNumbers)
{
    Fixture fixture;
    fixture.m_Position.SetValue(8, 1);
    wxXmlNode element(wxXML_ELEMENT_NODE, "Fixture");
    auto* position = new wxXmlNode(&element, wxXML_ELEMENT_NODE, "Position");
    position->AddAttribute("X", "1e12");
    fixture.LoadFromXml(&element);
    EXPECT_EQ(fixture.m_Position.m_Values, (std::vector<int>{std::numeric_limits<int>::max(), 8}));
}

using MultiRowTest = PropertyGridFixture;

// The summary row shows "label: value " for each child, with floats at two decimals. The child
// rows are named "name.child", so the grid can find each one directly.
TEST_F(MultiRowTest, SummaryRowWithAChildRowPerNumber)
{
    Fixture fixture;
    fixture.m_Position.SetValue(1, 0);
    fixture.m_Position.SetValue(2, 1);
    fixture.m_PanTilt.SetValue(0.5f, 0);
    wxPGProperty* row = fixture.m_Position.AddPropertyToPropertyGrid(grid);
    EXPECT_EQ(row->GetValueAsString(0), "X: 1 Y: 2 ");
    ASSERT_EQ(row->GetChildCount(), 2u);
    EXPECT_EQ(grid->GetPropertyByName("Position.Y"), row->Item(1));
    EXPECT_EQ(row->Item(1)->GetValueAsString(0), "2");

    wxPGProperty* pan = fixture.m_PanTilt.AddPropertyToPropertyGrid(grid);
    EXPECT_EQ(pan->GetValueAsString(0), "Pan: 0.50 Tilt Fine: 0.00 ");
    EXPECT_EQ(pan->Item(0)->GetName(), "HeadPan Tilt.Pan");
}

// The comma-separated items are assigned to the children in order. A "*" leaves its child as it
// is, and items beyond the last child are ignored. The call returns false and leaves m_Changed
// clear. The child rows are refreshed, but the summary keeps the typed text.
TEST_F(MultiRowTest, SummaryEditSetsTheItemsGivenAndSkipsStars)
{
    Fixture fixture;
    fixture.m_Position.SetValue(1, 0);
    fixture.m_Position.SetValue(2, 1);
    wxPGProperty* row = fixture.m_Position.AddPropertyToPropertyGrid(grid);
    row->SetValueFromString("*, 7, 9");
    fixture.m_Position.m_Changed = false;
    EXPECT_FALSE(fixture.m_Position.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(fixture.m_Position.m_Values, (std::vector<int>{1, 7}));
    EXPECT_FALSE(fixture.m_Position.m_Changed);
    EXPECT_EQ(row->Item(1)->GetValueAsString(0), "7");
    EXPECT_EQ(row->GetValueAsString(0), "*, 7, 9") << "the summary keeps what was typed";
}

// "start/step" gives start + step × m_ObjectIndex, so 10/5 at indices 0, 1 and 2 gives 10, 15 and
// 20. In the summary at index 1, "2.7/1" gives 3.7, truncated to 3, and "1/-0.5" gives 0.5,
// truncated to 0. Editing a child regenerates the summary text.
TEST_F(MultiRowTest, SeriesGivesEachObjectItsOwnNumber)
{
    Fixture fixture;
    wxPGProperty* row = fixture.m_Position.AddPropertyToPropertyGrid(grid);
    wxPGProperty* x = row->Item(0);
    x->SetValueFromString("10/5");
    std::vector<int> got;
    for (int index = 0; index < 3; ++index)
    {
        fixture.m_Position.m_ObjectIndex = index;
        fixture.m_Position.UpdatePropertyValue(x, nullptr);
        got.push_back(fixture.m_Position.GetValue(0));
    }
    EXPECT_EQ(got, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(row->GetValueAsString(0), "X: 20 Y: 0 ") << "the summary follows the child";

    row->SetValueFromString("2.7/1, 1/-0.5");
    fixture.m_Position.m_ObjectIndex = 1;
    fixture.m_Position.UpdatePropertyValue(row, nullptr);
    EXPECT_EQ(fixture.m_Position.m_Values, (std::vector<int>{3, 0}));
    EXPECT_EQ(x->GetValueAsString(0), "3");
}

// Typed numbers clamp exactly as file text does: 1e12 gives the int maximum, nan gives 0, and
// -1e12 gives the int minimum.
TEST_F(MultiRowTest, NumbersTypedIntoRowsStayWithinTheKindsRange)
{
    Fixture fixture;
    wxPGProperty* row = fixture.m_Position.AddPropertyToPropertyGrid(grid);
    row->Item(0)->SetValueFromString("1e12");
    fixture.m_Position.UpdatePropertyValue(row->Item(0), nullptr);
    EXPECT_EQ(fixture.m_Position.GetValue(0), std::numeric_limits<int>::max());
    row->SetValueFromString("nan, -1e12");
    fixture.m_Position.UpdatePropertyValue(row, nullptr);
    EXPECT_EQ(fixture.m_Position.m_Values, (std::vector<int>{0, std::numeric_limits<int>::min()}));
}

// Text with two slashes cannot be read, so the child keeps its 4.
TEST_F(MultiRowTest, UnreadableChildTextKeepsTheNumber)
{
    Fixture fixture;
    fixture.m_Position.SetValue(4, 1);
    wxPGProperty* row = fixture.m_Position.AddPropertyToPropertyGrid(grid);
    row->Item(1)->SetValueFromString("1/2/3");
    fixture.m_Position.UpdatePropertyValue(row->Item(1), nullptr);
    EXPECT_EQ(fixture.m_Position.GetValue(1), 4);
}

struct MergeCase
{
    float first;
    float other;
    bool unspecified;
};

class MultiFloatMerge : public PropertyGridFixture, public ::testing::WithParamInterface<MergeCase>
{
};

// InvalidateCheck on the summary row does nothing. On a child row, floats are marked as differing
// only when they are at least 1 apart: 1.2 and 2.1 are 0.9 apart and stay, while 1 and 2 are
// marked. Marking a child also marks its summary row.
TEST_P(MultiFloatMerge, ChildRowDiffersWhenNumbersAreAtLeastOneApart)
{
    bxMultiFloatProperty first(nullptr, "Pan", Labels({"P"}), 0);
    bxMultiFloatProperty other(nullptr, "Pan", Labels({"P"}), 0);
    first.SetValue(GetParam().first, 0);
    other.SetValue(GetParam().other, 0);
    wxPGProperty* row = first.AddPropertyToPropertyGrid(grid);
    other.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified()) << "summary rows are left alone";
    other.InvalidateCheck(row->Item(0));
    EXPECT_EQ(row->Item(0)->IsValueUnspecified(), GetParam().unspecified);
    EXPECT_EQ(row->IsValueUnspecified(), GetParam().unspecified);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MultiFloatMerge,
                         ::testing::Values(MergeCase{1.2f, 2.1f, false},
                                           MergeCase{1.0f, 2.0f, true},
                                           MergeCase{3.0f, 3.0f, false}));

// Int children must be exactly equal, so 0 against 1 is marked.
TEST_F(MultiRowTest, IntMergeNeedsExactlyEqualNumbers)
{
    bxMultiIntProperty first(nullptr, "Position", Labels({"X"}), 0);
    bxMultiIntProperty other(nullptr, "Position", Labels({"X"}), 0);
    other.SetValue(1, 0);
    wxPGProperty* row = first.AddPropertyToPropertyGrid(grid);
    first.InvalidateCheck(row->Item(0));
    EXPECT_FALSE(row->Item(0)->IsValueUnspecified());
    other.InvalidateCheck(row->Item(0));
    EXPECT_TRUE(row->Item(0)->IsValueUnspecified());
}
} // namespace
