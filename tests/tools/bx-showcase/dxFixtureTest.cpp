// What a fixture shows to lists and filters for each name they may ask for.
#include "bxFilter.h"
#include "dxFixture.h"

#include <gtest/gtest.h>

namespace
{
// One fixture with a value in every property, so each column name has one known expected text.
class FixtureColumnsTest : public ::testing::Test
{
protected:
    FixtureColumnsTest()
    {
        fixture.m_Name.SetValue("Spot 7");
        fixture.m_Type.SetValue(4);
        fixture.m_Serial.SetValue("SN-000007");
        fixture.m_Universe.SetValue(3);
        fixture.m_Address.m_Value = 1030;
        fixture.m_Colour.SetValue(wxColour(255, 128, 0));
        fixture.m_Position.SetValue(12.5f, 0);
        fixture.m_Position.SetValue(-40.0f, 1);
    }

    dxFixture fixture;
};

struct Column
{
    const char* name;
    const char* text;
};

TEST_F(FixtureColumnsTest, FullAndShortNamesGiveTheSameTexts)
{
    // Lookup ignores case and accepts the short name without its group prefix, and any text after
    // a dot is dropped, so a sub-field name gives the whole property. A name that only contains or
    // starts a valid one, a bare group name and the empty name all give "".
    for (const Column& column : {Column{"GeneralName", "Spot 7"},
                                 Column{"Name", "Spot 7"},
                                 Column{"NAME", "Spot 7"},
                                 Column{"GeneralType", "Spot"},
                                 Column{"type", "Spot"},
                                 Column{"GeneralSerial", "SN-000007"},
                                 Column{"Serial", "SN-000007"},
                                 Column{"PatchUniverse", "3"},
                                 Column{"universe", "3"},
                                 Column{"PatchAddress", "1030"},
                                 Column{"Address", "1030"},
                                 Column{"LookColour", "(255,128,0)"},
                                 Column{"colour", "(255,128,0)"},
                                 Column{"LookPosition", "12.5 / -40.0"},
                                 Column{"Position", "12.5 / -40.0"},
                                 Column{"LookPosition.Pan", "12.5 / -40.0"},
                                 Column{"GeneralName.x", "Spot 7"},
                                 Column{"Names", ""},
                                 Column{"Nam", ""},
                                 Column{"General", ""},
                                 Column{"", ""}})
        EXPECT_EQ(fixture.GetPropertyColumnStringByName(column.name), column.text) << column.name;
}

TEST_F(FixtureColumnsTest, NumbersReadAsTheirPropertiesWriteThem)
{
    // Small, mid-range and 16777215, the largest 24-bit value, check that the column text matches
    // the property's own formatting across the range.
    for (unsigned int address : {1u, 512u, 16777215u})
    {
        fixture.m_Address.m_Value = address;
        EXPECT_EQ(fixture.GetPropertyColumnStringByName("Address"),
                  fixture.m_Address.GetValueString(nullptr));
    }
}

TEST_F(FixtureColumnsTest, FiltersUseTheShortNamesWithoutAliases)
{
    bxObjectWithPropertiesPool list;
    list.Append(&fixture);
    bxFilter filter(&list);
    // All three comma-joined conditions must hold; the fixture has universe 3, type Spot and
    // address 1030, so it passes.
    EXPECT_EQ(filter.GetObjectPool("universe>2, type==Spot, address<1031")->GetCount(), 1u);
    // The comparison is strict, so universe 3 does not pass >3, and the capitalised name is
    // matched like the short one.
    EXPECT_EQ(filter.GetObjectPool("Universe>3")->GetCount(), 0u);
}
} // namespace
