/*
 * Tests for bxColorProperty. Its text form is "(r,g,b)", followed by "Alpha: n" when alpha is not
 * 255, and SetValueFromVariant parses that form back. The rest checks the ACN value, undo, XML
 * save and load through an owning object, and the toolkit's colour row with alpha. Colours are
 * compared as "r,g,b,a" texts via Rgba so that a failure shows every channel.
 */
#include "PropertyGridFixture.h"
#include "bxColorProperty.h"
#include "bxObjectWithProperties.h"

#include <gtest/gtest.h>
#include <wx/propgrid/advprops.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
// All four channels as one text, so a wrong alpha is not hidden by equal RGB.
wxString Rgba(const wxColour& colour)
{
    return wxString::Format("%d,%d,%d,%d", colour.Red(), colour.Green(), colour.Blue(),
                            colour.Alpha());
}

struct TextCase
{
    wxColour colour;
    const char* text;
};

class ColorTextForm : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ColorTextForm, IsWrittenAndReadBack)
{
    bxColorProperty written(nullptr, "Colour", wxPG_LABEL, 0, GetParam().colour);
    EXPECT_EQ(written.GetValueString(nullptr), GetParam().text);

    bxColorProperty read;
    read.SetValueFromVariant(wxVariant(written.GetValueString(nullptr)), 0);
    EXPECT_EQ(Rgba(read.GetValue()), Rgba(GetParam().colour));
}

// An alpha of 255 leaves the suffix out, while 64 and 0 both write it.
INSTANTIATE_TEST_SUITE_P(Colours, ColorTextForm,
                         ::testing::Values(TextCase{{255, 128, 0, 255}, "(255,128,0)"},
                                           TextCase{{255, 128, 0, 64}, "(255,128,0)Alpha: 64"},
                                           TextCase{{0, 0, 0, 0}, "(0,0,0)Alpha: 0"}));

struct ParseCase
{
    const char* text;
    // Every parse here starts from a value with alpha 9, so a parse that succeeds and sets alpha
    // 255 is distinguishable from one that changes nothing.
    const char* rgba; // what the colour (starting as 9,9,9,9) becomes
};

class ColorParsing : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ColorParsing, ReadsThreeComponentsOrChangesNothing)
{
    bxColorProperty property(nullptr, "Colour", wxPG_LABEL, 0, wxColour(9, 9, 9, 9));
    property.SetValueFromVariant(wxVariant(GetParam().text), 0);
    EXPECT_EQ(Rgba(property.GetValue()), GetParam().rgba) << GetParam().text;
}

// Spaces around the parts are accepted. Components out of 0–255 are expected as 0: 300 and -5 both
// give 0, not 44. Alpha 999 is expected as 231, which is 999 modulo 256. Fewer or more than three
// components, no parentheses, or an empty text leave 9,9,9,9. Without a suffix the alpha becomes
// 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorParsing,
    ::testing::Values(ParseCase{" ( 10 , 20 , 30 ) ", "10,20,30,255"},
                      ParseCase{"(300,0,0)", "0,0,0,255"}, ParseCase{"(-5,7,8)", "0,7,8,255"},
                      ParseCase{"(1,2,3)Alpha: 999", "1,2,3,231"}, ParseCase{"(1,2)", "9,9,9,9"},
                      ParseCase{"10,20,30", "9,9,9,9"}, ParseCase{"(1,2)Alpha: 5", "9,9,9,9"},
                      ParseCase{"", "9,9,9,9"}, ParseCase{"(1,2,3,4)", "9,9,9,9"}));

TEST(ColorProperty, DefaultIsOpaqueWhiteAndNoSetterMarksChanged)
{
    bxColorProperty property;
    EXPECT_EQ(Rgba(property.GetValue()), "255,255,255,255");
    property.m_Changed = false;
    property.SetValue(*wxRED);
    property.SetValueFromVariant(wxVariant("(1,2,3)"), 0);
    // Neither setter sets the change flag.
    EXPECT_FALSE(property.m_Changed);
}

TEST(ColorProperty, AcnValueIsRgbWithoutAlphaAndColoursAreNotOrdered)
{
    bxColorProperty property(nullptr, "Colour", wxPG_LABEL, 0, wxColour(1, 2, 3, 4));
    bxColorProperty other(nullptr, "Colour", wxPG_LABEL, 0, wxColour(200, 0, 0));
    // Red goes in the high byte and alpha is dropped: (1,2,3,4) gives 0x010203. CompareWith gives
    // 0 even for different colours.
    EXPECT_EQ(property.GetAcnValue(), 0x010203);
    EXPECT_EQ(property.CompareWith(&other), 0);
    EXPECT_TRUE(property.GetValueAsVariant().IsNull());
}

TEST(ColorProperty, UndoCopyRestoresTheColour)
{
    bxColorProperty property(nullptr, "Colour", wxPG_LABEL, 0, wxColour(1, 2, 3, 4));
    void* saved = property.GetPropertyUndoStruct();
    property.SetValue(*wxBLUE);
    property.m_Changed = false;
    property.UndoProperty(saved);
    property.DeleteUndoProperty(saved);
    EXPECT_EQ(Rgba(property.GetValue()), "1,2,3,4");
    EXPECT_FALSE(property.m_Changed);
}

TEST(ColorProperty, XmlAttributeHoldsTheTextAndAMissingOneChangesNothing)
{
    bxObjectWithProperties object;
    bxColorProperty colour(&object, "Stage Colour", wxPG_LABEL, 0, wxColour(10, 20, 30, 40));
    // The attribute takes the property name with the space turned into an underscore, on a child
    // element named after the object.
    object.AddProperty(&colour);
    object.SetObjectName("Fixture");
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    object.SaveToXml(&root);
    EXPECT_EQ(root.GetChildren()->GetAttribute("Stage_Colour"), "(10,20,30)Alpha: 40");

    colour.SetValue(*wxGREEN);
    object.LoadFromXml(root.GetChildren());
    EXPECT_EQ(Rgba(colour.GetValue()), "10,20,30,40");

    wxXmlNode empty(wxXML_ELEMENT_NODE, "Fixture");
    // An element without the attribute leaves the colour as loaded before.
    object.LoadFromXml(&empty);
    EXPECT_EQ(Rgba(colour.GetValue()), "10,20,30,40");
}

TEST(ColorProperty, RowCanBeMadeWithoutAGrid)
{
    bxColorProperty property(nullptr, "Colour", wxPG_LABEL, 0, wxColour(1, 2, 3, 4));
    // With no grid, nothing takes the row, so the test owns and deletes it.
    std::unique_ptr<wxPGProperty> row(property.AddPropertyToPropertyGrid(nullptr));
    ASSERT_NE(row, nullptr);
    wxColour shown;
    shown << row->GetValue();
    EXPECT_EQ(Rgba(shown), "1,2,3,4");
}

using ColorRowTest = PropertyGridFixture;

TEST_F(ColorRowTest, IsTheToolkitsColourRowWithAlpha)
{
    // The third argument becomes the row's name, which GetPropertyByName finds.
    bxColorProperty property(nullptr, "Colour", "colour", 0, wxColour(1, 2, 3, 4));
    wxPGProperty* row = property.AddPropertyToPropertyGrid(grid);
    EXPECT_NE(dynamic_cast<wxColourProperty*>(row), nullptr);
    EXPECT_EQ(grid->GetPropertyByName("colour"), row);
    EXPECT_TRUE(row->GetAttribute(wxPG_COLOUR_HAS_ALPHA).GetBool());
}

TEST_F(ColorRowTest, EqualColoursMergeByValueNotByTheirText)
{
    bxColorProperty first(nullptr, "Colour", wxPG_LABEL, 0, *wxWHITE);
    wxPGProperty* row = first.AddPropertyToPropertyGrid(grid);
    // The row's text for white differs from "(255,255,255)", so matching by text would wrongly
    // split equal colours.
    ASSERT_NE(row->GetValueAsString(0), first.GetValueString(nullptr)) << "the row names white";

    bxColorProperty same(nullptr, "Colour", wxPG_LABEL, 0, wxColour(255, 255, 255, 255));
    same.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());

    // Only alpha differs, which is enough to mark the row unspecified.
    bxColorProperty translucent(nullptr, "Colour", wxPG_LABEL, 0, wxColour(255, 255, 255, 128));
    translucent.InvalidateCheck(row);
    EXPECT_TRUE(row->IsValueUnspecified());
}

TEST_F(ColorRowTest, EditTakesTheRowsColourWithoutWritingBack)
{
    bxColorProperty property(nullptr, "Colour", wxPG_LABEL, 0, *wxWHITE);
    wxPGProperty* row = property.AddPropertyToPropertyGrid(grid);
    wxVariant value;
    value << wxColour(5, 6, 7, 8);
    row->SetValue(value);
    property.m_Changed = false;
    // The property takes the row's colour, alpha included, without setting the change flag. The
    // test expects false from the update.
    EXPECT_FALSE(property.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(Rgba(property.GetValue()), "5,6,7,8");
    EXPECT_FALSE(property.m_Changed);
}
} // namespace
