/*
 * Tests the string, bool and float properties. It covers the length limit and the change flag, the
 * separate texts used for copying, the column and XML, comparison and the integer ACN value. It
 * also covers the grid rows each kind builds, the updates read back from those rows, the undo
 * copies, and creating each kind by class name. Grid tests use the grid from PropertyGridFixture.
 */
#include "PropertyGridFixture.h"
#include "bxBoolProperty.h"
#include "bxFloatProperty.h"
#include "bxStringProperty.h"

#include <gtest/gtest.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <memory>

namespace
{
// 20 characters cut to the maximum of 16 are stored as "abcdefghijklmnop" and marked changed.
TEST(StringProperty, LongerTextIsCutAndMarkedChanged)
{
    bxStringProperty property(nullptr, "Name", wxPG_LABEL, 0, "");
    property.SetMaxStringLength(16);
    property.m_Changed = false;
    property.SetValue("abcdefghijklmnopqrst");
    EXPECT_EQ(property.GetValue(), "abcdefghijklmnop");
    EXPECT_TRUE(property.m_Changed);
}

// The new text is compared before it is cut. The stored value ends up the same 16 characters, yet
// m_Changed is set because "abcdefghijklmnopXYZ" differed.
TEST(StringProperty, ChangeIsJudgedBeforeCutting)
{
    bxStringProperty property(nullptr, "Name", wxPG_LABEL, 0, "");
    property.SetMaxStringLength(16);
    property.SetValue("abcdefghijklmnop");
    property.m_Changed = false;
    property.SetValue("abcdefghijklmnopXYZ");
    EXPECT_EQ(property.GetValue(), "abcdefghijklmnop");
    EXPECT_TRUE(property.m_Changed);
}

// Lowering the maximum to 4 cuts the stored "My device" to "My d" without touching m_Changed.
TEST(StringProperty, SetMaxStringLengthCutsAtOnceWithoutMarkingChanged)
{
    bxStringProperty property(nullptr, "Name", wxPG_LABEL, 0, "My device");
    property.m_Changed = false;
    property.SetMaxStringLength(4);
    EXPECT_EQ(property.GetValue(), "My d");
    EXPECT_FALSE(property.m_Changed);
}

// Init stores text longer than the maximum of 3 uncut. A maximum of -1 means no limit, so 1000
// characters stay.
TEST(StringProperty, InitKeepsALongTextAndNegativeMaximumNeverCuts)
{
    bxStringProperty property;
    property.SetMaxStringLength(3);
    property.Init(nullptr, "Name", wxPG_LABEL, 0, "too long");
    EXPECT_EQ(property.GetValue(), "too long");
    property.SetMaxStringLength(-1);
    property.SetValue(wxString('x', 1000));
    EXPECT_EQ(property.GetValue().length(), 1000u);
}

// The copy text, the variant and the XML attribute all keep non-ASCII and markup characters
// unchanged.
TEST(StringProperty, TextFormsRoundTripAndNonAsciiSurvives)
{
    const wxString text = wxString::FromUTF8("Bühne \xE2\x98\x85 <&\">");
    bxStringProperty source(nullptr, "Name", wxPG_LABEL, 0, text);
    bxStringProperty target;
    target.SetValueFromVariant(wxVariant(source.GetValueString(nullptr)), 0);
    EXPECT_EQ(target.GetValue(), text);
    EXPECT_EQ(source.GetValueAsVariant().GetString(), text);

    wxXmlNode node(wxXML_ELEMENT_NODE, "Generic");
    source.SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("Name"), text);
}

TEST(StringProperty, ComparisonIsCaseSensitive)
{
    bxStringProperty a(nullptr, "A", wxPG_LABEL, 0, "B");
    bxStringProperty b(nullptr, "B", wxPG_LABEL, 0, "a");
    // The comparison is by character code, and 'B' comes before 'a', so the result is -1.
    EXPECT_EQ(a.CompareWith(&b), -1) << "'B' sorts before 'a'";
    EXPECT_EQ(b.CompareWith(&a), 1);
    EXPECT_EQ(a.CompareWith(&a), 0);
}

struct BoolTextCase
{
    const char* text;
    bool expected;
};

class BoolFromText : public ::testing::TestWithParam<BoolTextCase>
{
};

// The property starts at the opposite of the expected value, so a text that is ignored would fail.
// Only the exact "True" and "yes" read as true.
TEST_P(BoolFromText, OnlyExactTrueOrYesReadAsTrue)
{
    bxBoolProperty property(nullptr, "Flag", wxPG_LABEL, 0, !GetParam().expected);
    property.SetValueFromVariant(wxVariant(wxString(GetParam().text)), 0);
    EXPECT_EQ(property.GetValue(), GetParam().expected) << "'" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoolFromText,
                         ::testing::Values(BoolTextCase{"True", true}, BoolTextCase{"yes", true},
                                           BoolTextCase{"true", false}, BoolTextCase{"Yes", false},
                                           BoolTextCase{"1", false}, BoolTextCase{"", false},
                                           BoolTextCase{"False", false},
                                           BoolTextCase{"no", false}));

// The copy text is "yes"/"no", the column "Yes"/"No" and the XML "True"/"False", under the
// attribute named from the XML name. Both the copy text and the XML text read back to the original
// value.
TEST(BoolProperty, TextsForCopyColumnAndXml)
{
    for (bool value : {true, false})
    {
        bxBoolProperty source(nullptr, "DHCP Server Enabled", wxPG_LABEL, 0, value);
        EXPECT_EQ(source.GetValueString(nullptr), value ? "yes" : "no");
        EXPECT_EQ(source.GetColumnString(), value ? "Yes" : "No");
        EXPECT_EQ(source.GetAcnValue(), value ? 1 : 0);
        EXPECT_EQ(source.GetValueAsVariant().GetBool(), value);

        wxXmlNode node(wxXML_ELEMENT_NODE, "Generic");
        source.SaveToXml(&node);
        EXPECT_EQ(node.GetAttribute("DHCP_Server_Enabled"), value ? "True" : "False");

        for (const wxString& text :
             {source.GetValueString(nullptr), node.GetAttribute("DHCP_Server_Enabled")})
        {
            bxBoolProperty target(nullptr, "Copy", wxPG_LABEL, 0, !value);
            target.SetValueFromVariant(wxVariant(text), 0);
            EXPECT_EQ(target.GetValue(), value) << text;
        }
    }
}

// Setting the same value leaves m_Changed false, and reading "no" over true sets it.
TEST(BoolProperty, ChangeFlagFollowsRealChanges)
{
    bxBoolProperty property(nullptr, "Flag", wxPG_LABEL, 0, true);
    property.m_Changed = false;
    property.SetValue(true);
    EXPECT_FALSE(property.m_Changed);
    property.SetValueFromVariant(wxVariant(wxString("no")), 0);
    EXPECT_TRUE(property.m_Changed);
    EXPECT_FALSE(property.GetValue());
}

TEST(FloatProperty, TextIsTwoDecimalsAndXmlSix)
{
    bxFloatProperty property(nullptr, "Level", wxPG_LABEL, 0, 1.5f);
    EXPECT_EQ(property.GetValueString(nullptr), "1.50");
    wxXmlNode node(wxXML_ELEMENT_NODE, "x");
    property.SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("Level"), "1.500000");
}

// A leading number is read and the rest ignored ("-0.5xyz" gives -0.5). Text with no number gives
// 0.
TEST(FloatProperty, ReadsTextAsANumberAndUnparsableAsZero)
{
    bxFloatProperty property(nullptr, "Level", wxPG_LABEL, 0, 9);
    property.SetValueFromVariant(wxVariant(wxString("2.25")), 0);
    EXPECT_FLOAT_EQ(property.GetValue(), 2.25f);
    property.SetValueFromVariant(wxVariant(wxString("-0.5xyz")), 0);
    EXPECT_FLOAT_EQ(property.GetValue(), -0.5f);
    property.SetValueFromVariant(wxVariant(wxString("abc")), 0);
    EXPECT_FLOAT_EQ(property.GetValue(), 0.0f);
}

// Copying through the two-decimal text turns 1.234 into "1.23" and so into 1.23.
TEST(FloatProperty, CopyThroughTextKeepsTwoDecimals)
{
    bxFloatProperty source(nullptr, "Level", wxPG_LABEL, 0, 1.234f);
    bxFloatProperty target;
    target.SetValueFromVariant(wxVariant(source.GetValueString(nullptr)), 0);
    EXPECT_FLOAT_EQ(target.GetValue(), 1.23f);
}

// NaN never equals itself, so setting NaN over NaN counts as a change. In comparisons NaN sorts
// after 1.
TEST(FloatProperty, NaNAlwaysCountsAsAChangeAndCompareIsStable)
{
    bxFloatProperty property(nullptr, "Level", wxPG_LABEL, 0, NAN);
    property.m_Changed = false;
    property.SetValue(NAN);
    EXPECT_TRUE(property.m_Changed);
    EXPECT_EQ(property.GetAcnValue(), 0) << "NaN truncates to 0, not undefined behaviour";

    bxFloatProperty one(nullptr, "One", wxPG_LABEL, 0, 1.0f);
    bxFloatProperty two(nullptr, "Two", wxPG_LABEL, 0, 2.0f);
    EXPECT_EQ(one.CompareWith(&one), 0);
    EXPECT_EQ(one.CompareWith(&two), -1);
    EXPECT_EQ(two.CompareWith(&one), 1);
    EXPECT_EQ(property.CompareWith(&one), 1);
}

// -2.7 truncates to -2, and 1e20 saturates at 2147483647, the largest int.
TEST(FloatProperty, AcnValueTruncatesTowardsZeroAndSaturates)
{
    bxFloatProperty property(nullptr, "Level", wxPG_LABEL, 0, -2.7f);
    EXPECT_EQ(property.GetAcnValue(), -2);
    property.SetValue(1e20f);
    EXPECT_EQ(property.GetAcnValue(), 2147483647);
}

using ScalarGridRow = PropertyGridFixture;

// Each kind builds the matching toolkit row under the property's name, and the bool row uses the
// checkbox editor.
TEST_F(ScalarGridRow, RowsAreTheMatchingToolkitKinds)
{
    bxStringProperty text(nullptr, "Name", wxPG_LABEL, 0, "Pilvo");
    bxBoolProperty flag(nullptr, "Enabled", wxPG_LABEL, 0, true);
    bxFloatProperty level(nullptr, "Level", wxPG_LABEL, 0, 0.5f);

    wxPGProperty* textRow = text.AddPropertyToPropertyGrid(grid);
    wxPGProperty* flagRow = flag.AddPropertyToPropertyGrid(grid);
    wxPGProperty* levelRow = level.AddPropertyToPropertyGrid(grid);

    EXPECT_TRUE(textRow->IsKindOf(wxCLASSINFO(wxStringProperty)));
    EXPECT_EQ(textRow->GetValueAsString(0), "Pilvo");
    EXPECT_TRUE(flagRow->IsKindOf(wxCLASSINFO(wxBoolProperty)));
    EXPECT_TRUE(flagRow->GetValue().GetBool());
    EXPECT_EQ(flagRow->GetEditorClass(), wxPGEditor_CheckBox);
    EXPECT_TRUE(levelRow->IsKindOf(wxCLASSINFO(wxFloatProperty)));
    EXPECT_DOUBLE_EQ(levelRow->GetValue().GetDouble(), 0.5);
    EXPECT_EQ(grid->GetPropertyByName("Name"), textRow);
}

// Updating from the row cuts "abcdef" to "abc" and returns false, meaning no rewrite is asked. The
// update does not set m_Changed.
TEST_F(ScalarGridRow, StringUpdateCutsAndNeverAsksForARewrite)
{
    bxStringProperty text(nullptr, "Name", wxPG_LABEL, 0, "");
    text.SetMaxStringLength(3);
    wxPGProperty* row = text.AddPropertyToPropertyGrid(grid);
    text.m_Changed = false;
    row->SetValue(wxVariant(wxString("abcdef")));
    EXPECT_FALSE(text.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(text.GetValue(), "abc");
    EXPECT_FALSE(text.m_Changed);
}

// UpdatePropertyValue returns true when the stored value differs from the row's, asking the grid
// to write it back: 0.1 becomes a float that reads back differently, while 0.5 is exact.
TEST_F(ScalarGridRow, BoolAndFloatUpdatesAndInvalidation)
{
    bxBoolProperty flag(nullptr, "Enabled", wxPG_LABEL, 0, false);
    wxPGProperty* flagRow = flag.AddPropertyToPropertyGrid(grid);
    flagRow->SetValue(wxVariant(true));
    EXPECT_FALSE(flag.UpdatePropertyValue(flagRow, nullptr));
    EXPECT_TRUE(flag.GetValue());

    bxBoolProperty other(nullptr, "Enabled", wxPG_LABEL, 0, false);
    // A second property whose false differs from the row's true marks the row as unspecified.
    other.InvalidateCheck(flagRow);
    EXPECT_TRUE(flagRow->IsValueUnspecified());

    bxFloatProperty level(nullptr, "Level", wxPG_LABEL, 0, 0);
    wxPGProperty* levelRow = level.AddPropertyToPropertyGrid(grid);
    levelRow->SetValue(wxVariant(0.1));
    EXPECT_TRUE(level.UpdatePropertyValue(levelRow, nullptr)) << "0.1 has no exact float";
    levelRow->SetValue(wxVariant(0.5));
    EXPECT_FALSE(level.UpdatePropertyValue(levelRow, nullptr));
    EXPECT_FLOAT_EQ(level.GetValue(), 0.5f);
}

// GetPropertyUndoStruct saves a copy of the current value, and UndoProperty restores it.
// DeleteUndoProperty frees the copy after use.
TEST(ScalarUndo, EveryKindRestoresItsSavedCopy)
{
    bxStringProperty text(nullptr, "Name", wxPG_LABEL, 0, "before");
    bxBoolProperty flag(nullptr, "Flag", wxPG_LABEL, 0, true);
    bxFloatProperty level(nullptr, "Level", wxPG_LABEL, 0, 1.25f);
    void* savedText = text.GetPropertyUndoStruct();
    void* savedFlag = flag.GetPropertyUndoStruct();
    void* savedLevel = level.GetPropertyUndoStruct();

    text.SetValue("after");
    flag.SetValue(false);
    level.SetValue(7);
    text.UndoProperty(savedText);
    flag.UndoProperty(savedFlag);
    level.UndoProperty(savedLevel);
    text.DeleteUndoProperty(savedText);
    flag.DeleteUndoProperty(savedFlag);
    level.DeleteUndoProperty(savedLevel);

    EXPECT_EQ(text.GetValue(), "before");
    EXPECT_TRUE(flag.GetValue());
    EXPECT_FLOAT_EQ(level.GetValue(), 1.25f);
}

TEST(ScalarClassInfo, EveryKindCanBeCreatedByName)
{
    for (const char* name :
         {"bxStringProperty", "bxUIntProperty", "bxIntProperty", "bxFloatProperty",
          "bxBoolProperty", "bxEnumProperty", "bxEditEnumProperty", "bxCategoryProperty"})
    {
        // Creates each kind through the toolkit's class registry by name. The unique_ptr deletes
        // it, and each kind must derive from bxObject.
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->IsKindOf(wxClassInfo::FindClass("bxObject"))) << name;
    }
}
} // namespace
