/*
 * Tests the signed and unsigned integer properties: how a new value is kept within the limits, how
 * values turn into text and back, and how copying, undo, XML and grid rows behave. The WrapCase
 * suites build a property at a starting value, set its limits, ask for a new value and check the
 * stored result. For the unsigned suite they also check the change flag. The grid tests use
 * PropertyGridFixture's grid. They build a row, write into it, and read the value back through
 * UpdatePropertyValue or InvalidateCheck.
 */
#include "bxIntProperty.h"
#include "bxUIntProperty.h"
#include "PropertyGridFixture.h"

#include <gtest/gtest.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
struct WrapCase
{
    // All five fields are long long so that one struct can hold both the full unsigned 32-bit
    // range and the signed 32-bit range. Each suite casts the fields down to its own type.
    long long min, max, current, requested, expected;
};

// Lets gtest print a failing case as readable limits and values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const WrapCase& c)
{
    return out << "limits " << c.min << ".." << c.max << ", value " << c.current << ", ask "
               << c.requested;
}

class UIntWrapAround : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(UIntWrapAround, LeavingTheRangeReentersOnTheOtherSide)
{
    const WrapCase& c = GetParam();
    bxUIntProperty property(nullptr, "Value", wxPG_LABEL, 0, static_cast<unsigned>(c.current));
    property.SetMinAndMax(static_cast<unsigned>(c.min), static_cast<unsigned>(c.max));
    // Cleared after setup so the check below sees only what SetValue did.
    property.m_Changed = false;

    property.SetValue(static_cast<unsigned>(c.requested));

    EXPECT_EQ(property.GetValue(), static_cast<unsigned>(c.expected));
    // The flag is expected exactly when the stored value differs from the start, and that includes
    // a value reached by wrapping.
    EXPECT_EQ(property.m_Changed, c.expected != c.current);
}

// The cases trace the rule. A request above max gives min, a request below min gives max, and
// anything in between is kept. The starting value plays no part: with limits 10..20 and a start of
// 30, asking for 25 keeps 25, asking for 5 gives 20, and asking for 21 from a start of 2 gives 10.
// The 0..4294967295 case checks that the top of the unsigned range is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIntWrapAround,
    ::testing::Values(WrapCase{1, 512, 512, 513, 1}, // over the top re-enters at the bottom
                      WrapCase{1, 512, 1, 0, 512},   // under the bottom re-enters at the top
                      WrapCase{1, 512, 5, 512, 512}, // the top itself is kept
                      WrapCase{1, 512, 5, 1, 1},     // the bottom itself is kept
                      WrapCase{1, 512, 5, 5, 5},     // unchanged: m_Changed stays clear
                      WrapCase{0, 4294967295LL, 7, 4294967295LL, 4294967295LL},
                      WrapCase{10, 20, 30, 25, 25},  // from above the range, going down
                      WrapCase{10, 20, 30, 5, 20},   // going down past the bottom
                      WrapCase{10, 20, 2, 5, 5},     // from below the range, going up
                      WrapCase{10, 20, 2, 21, 10})); // going up past the top

class IntWrapAround : public ::testing::TestWithParam<WrapCase>
{
};

// Runs the same rule on int, where the limits must compare as signed. With limits -10..10, asking
// for -11 wraps to 10. The full int range cases check both ends are kept.
TEST_P(IntWrapAround, ComparesSigned)
{
    const WrapCase& c = GetParam();
    bxIntProperty property(nullptr, "Value", wxPG_LABEL, 0, static_cast<int>(c.current));
    property.SetMinAndMax(static_cast<int>(c.min), static_cast<int>(c.max));
    property.SetValue(static_cast<int>(c.requested));
    EXPECT_EQ(property.GetValue(), static_cast<int>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntWrapAround,
    ::testing::Values(WrapCase{-10, 10, 10, 11, -10}, WrapCase{-10, 10, -10, -11, 10},
                      WrapCase{-10, 10, 0, -5, -5},
                      WrapCase{-2147483648LL, 2147483647, 0, -2147483648LL, -2147483648LL},
                      WrapCase{-2147483648LL, 2147483647, -1, 2147483647, 2147483647}));

// An unsigned value with the top bit set is written as the text of the same bits read as a signed
// 32-bit number, so 4294967295 becomes "-1". Reading that text gives back the original unsigned
// value.
TEST(UIntProperty, ValuesAbove2147483647TravelAsNegativeTextAndBack)
{
    for (unsigned value : {4294967295u, 2147483648u, 3000000000u})
    {
        bxUIntProperty source(nullptr, "Value", wxPG_LABEL, 0, value);
        const wxString text = source.GetValueString(nullptr);
        EXPECT_TRUE(text.StartsWith("-")) << text;

        bxUIntProperty target;
        target.SetValueFromVariant(wxVariant(text), 0);
        EXPECT_EQ(target.GetValue(), value) << text;
    }
    bxUIntProperty property(nullptr, "Value", wxPG_LABEL, 0, 4294967295u);
    EXPECT_EQ(property.GetValueString(nullptr), "-1");
}

// Init stores 9999 even though the limits set earlier are 1..512, and it does not set m_Changed.
// The limits take effect only at the next SetValue, where 10000 lies above 512 and wraps to 1.
TEST(UIntProperty, InitStoresAValueOutsideTheLimitsUntilTheNextSetValue)
{
    bxUIntProperty property;
    property.SetMinAndMax(1, 512);
    property.m_Changed = false;
    property.Init(nullptr, "LED", wxPG_LABEL, 0, 9999);
    EXPECT_EQ(property.GetValue(), 9999u);
    EXPECT_FALSE(property.m_Changed);

    property.SetValue(10000);
    EXPECT_EQ(property.GetValue(), 1u);
}

struct TextCase
{
    const char* text;
    unsigned current;
    unsigned min, max;
    unsigned expected;
};

class UIntFromText : public ::testing::TestWithParam<TextCase>
{
};

// Text is read as leading digits after any leading spaces, and reading stops at the first
// non-digit. Text with no digits reads as 0. The result then goes through the limit rule like any
// other value, so "" under limits 1..512 becomes 0 and wraps to 512.
TEST_P(UIntFromText, ReadsLeadingDigitsThenWraps)
{
    const TextCase& c = GetParam();
    bxUIntProperty property(nullptr, "Value", wxPG_LABEL, 0, c.current);
    property.SetMinAndMax(c.min, c.max);
    property.SetValueFromVariant(wxVariant(wxString(c.text)), 0);
    EXPECT_EQ(property.GetValue(), c.expected) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, UIntFromText,
                         ::testing::Values(TextCase{"", 5, 1, 512, 512}, // 0 wraps to the top
                                           TextCase{"", 5, 0, 4294967295u, 0},
                                           TextCase{"42", 0, 0, 4294967295u, 42},
                                           TextCase{"12abc", 0, 0, 4294967295u, 12},
                                           TextCase{"abc", 7, 0, 4294967295u, 0},
                                           TextCase{"  300", 0, 0, 4294967295u, 300},
                                           TextCase{"4294967295", 0, 0, 4294967295u, 4294967295u}));

// A null variant is read as 0, which replaces the starting 9.
TEST(UIntProperty, NullVariantReadsAsZero)
{
    bxUIntProperty property(nullptr, "Value", wxPG_LABEL, 0, 9);
    property.SetValueFromVariant(wxVariant(), 0);
    EXPECT_EQ(property.GetValue(), 0u);
}

// Assignment takes the value, label, name and flags from the source. The target keeps its own
// m_Min, m_Max and m_XmlName. The value 77 is kept although it lies outside the target's 1..10, so
// assignment applies no limits. "Target_Label" shows the XML name was made from the construction
// label with the space replaced by an underscore.
TEST(UIntProperty, AssignmentCopiesValueLabelNameFlagsButKeepsLimitsAndXmlName)
{
    bxUIntProperty source(nullptr, "Source Label", "SourceName", bxPROPERTY_COLUMN, 77);
    bxUIntProperty target(nullptr, "Target Label", wxPG_LABEL, 0, 1);
    target.SetMinAndMax(1, 10);

    target = source;

    EXPECT_EQ(target.GetValue(), 77u);
    EXPECT_EQ(target.GetLabel(), "Source Label");
    EXPECT_EQ(target.GetName(), "SourceName");
    EXPECT_EQ(target.m_Flags, bxPROPERTY_COLUMN);
    EXPECT_EQ(target.m_Min, 1u);
    EXPECT_EQ(target.m_Max, 10u);
    EXPECT_EQ(target.m_XmlName, "Target_Label");
}

// The undo struct records 600 even though it lies outside 1..512. UndoProperty puts it back with
// no limit check and leaves m_Changed clear. DeleteUndoProperty also accepts nullptr.
TEST(UIntProperty, UndoCopyRestoresWithoutChecksOrChangeFlag)
{
    bxUIntProperty property(nullptr, "Value", wxPG_LABEL, 0, 600);
    property.SetMinAndMax(1, 512);
    void* saved = property.GetPropertyUndoStruct();
    property.SetValue(3);
    property.m_Changed = false;

    property.UndoProperty(saved);
    property.DeleteUndoProperty(saved);
    property.DeleteUndoProperty(nullptr);

    EXPECT_EQ(property.GetValue(), 600u);
    EXPECT_FALSE(property.m_Changed);
}

// CompareWith on the unsigned kind compares as unsigned, so 3000000000 ranks above 5. Its variant,
// though, holds the long -1294967296, which is 3000000000 - 2^32. GetHexString gives upper-case
// digits and pads 5 to "05".
TEST(IntegerProperties, TextVariantAcnAndComparison)
{
    bxUIntProperty big(nullptr, "Big", wxPG_LABEL, 0, 3000000000u);
    bxUIntProperty small(nullptr, "Small", wxPG_LABEL, 0, 5);
    EXPECT_EQ(big.CompareWith(&small), 1) << "unsigned comparison";
    EXPECT_EQ(small.CompareWith(&big), -1);
    EXPECT_EQ(small.CompareWith(&small), 0);
    EXPECT_EQ(big.GetValueAsVariant().GetLong(), -1294967296L);
    EXPECT_EQ(small.GetAcnValue(), 5);
    EXPECT_EQ(small.GetHexString(nullptr), "05");
    bxUIntProperty hex(nullptr, "Hex", wxPG_LABEL, 0, 0xABCDu);
    EXPECT_EQ(hex.GetHexString(nullptr), "ABCD");

    bxIntProperty negative(nullptr, "Negative", wxPG_LABEL, 0, -3);
    bxIntProperty positive(nullptr, "Positive", wxPG_LABEL, 0, 2);
    EXPECT_EQ(negative.CompareWith(&positive), -1) << "signed comparison";
    EXPECT_EQ(negative.GetValueString(nullptr), "-3");
    EXPECT_EQ(negative.GetAcnValue(), -3);
}

// SaveToXml adds an attribute to the given node, named after the label with spaces as underscores.
// The attribute holds the same text GetValueString gives, here "-1".
TEST(IntegerProperties, XmlAttributeUsesTheTextForm)
{
    bxUIntProperty property(nullptr, "Universe ID", wxPG_LABEL, 0, 4294967295u);
    wxXmlNode node(wxXML_ELEMENT_NODE, "Port_1");
    property.SaveToXml(&node);
    EXPECT_EQ(node.GetAttribute("Universe_ID", "missing"), "-1");
}

using IntegerGridRow = PropertyGridFixture;

// The row is a wxUIntProperty with a spin editor and base 10. It is appended to the grid under the
// property's name, with the property's label.
TEST_F(IntegerGridRow, UIntRowHasSpinEditorBaseAndValueAndIsAppended)
{
    bxUIntProperty property(nullptr, "LED Address", "GenericLED Address", 0, 300);
    wxPGProperty* row = property.AddPropertyToPropertyGrid(grid);

    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsKindOf(wxCLASSINFO(wxUIntProperty)));
    EXPECT_EQ(grid->GetPropertyByName("GenericLED Address"), row);
    EXPECT_EQ(row->GetLabel(), "LED Address");
    EXPECT_EQ(row->GetValue().GetLong(), 300);
    EXPECT_EQ(row->GetEditorClass(), wxPGEditor_SpinCtrl);
    EXPECT_EQ(row->GetAttribute("Base").GetLong(), 10);
}

// With no grid the row is still built and returned but not appended. The caller then owns it,
// hence the unique_ptr.
TEST_F(IntegerGridRow, RowWithoutGridIsReturnedButNotAppended)
{
    bxIntProperty property(nullptr, "Offset", wxPG_LABEL, 0, -4);
    std::unique_ptr<wxPGProperty> row(property.AddPropertyToPropertyGrid(nullptr));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsKindOf(wxCLASSINFO(wxIntProperty)));
    EXPECT_EQ(row->GetValue().GetLong(), -4);
    EXPECT_EQ(row->GetEditorClass(), wxPGEditor_SpinCtrl);
    EXPECT_EQ(grid->GetPropertyByName("Offset"), nullptr);
}

// UpdatePropertyValue returns true when the row's value had to be corrected by the limits (513
// wraps to 1) and false when it was taken as it stood. In neither case does it touch m_Changed.
TEST_F(IntegerGridRow, UpdateFromRowAppliesLimitsAndReportsACorrection)
{
    bxUIntProperty property(nullptr, "Address", wxPG_LABEL, 0, 512);
    property.SetMinAndMax(1, 512);
    wxPGProperty* row = property.AddPropertyToPropertyGrid(grid);
    property.m_Changed = false;

    row->SetValue(wxVariant(513L));
    EXPECT_TRUE(property.UpdatePropertyValue(row, nullptr)) << "the row shows 513, the value is 1";
    EXPECT_EQ(property.GetValue(), 1u);
    EXPECT_FALSE(property.m_Changed) << "grid edits leave m_Changed to the grid";

    row->SetValue(wxVariant(40L));
    EXPECT_FALSE(property.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(property.GetValue(), 40u);
}

// InvalidateCheck marks the row unspecified only when this property's value differs from the row's
// value, so 10 leaves it alone and 11 marks it.
TEST_F(IntegerGridRow, InvalidateCheckMarksRowsThatDiffer)
{
    bxUIntProperty first(nullptr, "Address", wxPG_LABEL, 0, 10);
    bxUIntProperty same(nullptr, "Address", wxPG_LABEL, 0, 10);
    bxUIntProperty other(nullptr, "Address", wxPG_LABEL, 0, 11);
    wxPGProperty* row = first.AddPropertyToPropertyGrid(grid);

    same.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());
    other.InvalidateCheck(row);
    EXPECT_TRUE(row->IsValueUnspecified());
}
} // namespace
