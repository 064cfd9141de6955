// The device object as an object with properties: its fifteen properties,
// their defaults and limits, and the address text conversions.
#include "dxPilvo.h"

#include <gtest/gtest.h>

#include <vector>

// A fresh object has no device behind it: m_Connected, the MAC bytes and the serial number are all
// zero, nothing counts as an unwritten edit, and each property holds its default value.
TEST(PilvoPropertiesTest, StartsWithTheDefaultsAndNoDevice)
{
    dxPilvo pilvo;

    EXPECT_EQ(pilvo.m_Connected, 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments,
    // and the value-initialised array is six zero bytes.
    EXPECT_EQ(pilvo.m_MACAddress, (std::array<unsigned char, 6>{}));
    EXPECT_EQ(pilvo.m_SerialNumber, 0);
    EXPECT_FALSE(pilvo.HasUnwrittenEdits());
    EXPECT_EQ(pilvo.m_Name.GetValue(), "My Pilvo");
    EXPECT_EQ(pilvo.m_IPAddress.GetValue(), "0.0.0.0");
    EXPECT_EQ(pilvo.m_SubnetMask.GetValue(), "0.0.0.0");
    EXPECT_TRUE(pilvo.m_DHCPServerEnabled.GetValue());
    EXPECT_TRUE(pilvo.m_RemoteEnabled.GetValue());
    EXPECT_EQ(pilvo.m_LEDAddress.GetValue(), 0u);
    for (const bxBoolProperty* mode : {&pilvo.m_Port1Mode, &pilvo.m_Port2Mode})
        EXPECT_FALSE(mode->GetValue());
    for (const bxEnumProperty* type : {&pilvo.m_Port1UniverseType, &pilvo.m_Port2UniverseType})
        EXPECT_EQ(type->GetValue(), 0);
    for (const bxUIntProperty* id : {&pilvo.m_Port1UniverseID, &pilvo.m_Port2UniverseID})
        EXPECT_EQ(id->GetValue(), 0u);
}

// The property list must hold exactly these fifteen pointers in this order, with each category
// pointer coming before the properties it heads.
TEST(PilvoPropertiesTest, ListsTheFifteenPropertiesInOrderUnderTheirCategories)
{
    dxPilvo pilvo;
    const std::vector<bxProperty*> expected = {
        &pilvo.m_GenericCategory,   &pilvo.m_Name,
        &pilvo.m_IPAddress,         &pilvo.m_SubnetMask,
        &pilvo.m_DHCPServerEnabled, &pilvo.m_RemoteEnabled,
        &pilvo.m_LEDAddress,        &pilvo.m_Port1Category,
        &pilvo.m_Port1Mode,         &pilvo.m_Port1UniverseID,
        &pilvo.m_Port1UniverseType, &pilvo.m_Port2Category,
        &pilvo.m_Port2Mode,         &pilvo.m_Port2UniverseID,
        &pilvo.m_Port2UniverseType,
    };

    bxPropertyList* list = pilvo.GetPropertyList(nullptr);
    // Copying the list into a vector lets one EXPECT_EQ check both which objects are listed and
    // their order.
    const std::vector<bxProperty*> listed(list->begin(), list->end());

    EXPECT_EQ(listed, expected);
    EXPECT_EQ(pilvo.m_ObjectName, "Pilvo");
    // As these three cases show, the search name is the category's name followed directly by the
    // property's name with no separator, so "Generic" and "LED Address" give "GenericLED Address".
    EXPECT_EQ(pilvo.FindPropertyByName("Port_1Mode"), &pilvo.m_Port1Mode);
    EXPECT_EQ(pilvo.FindPropertyByName("Port_2Universe Type"), &pilvo.m_Port2UniverseType);
    EXPECT_EQ(pilvo.FindPropertyByName("GenericLED Address"), &pilvo.m_LEDAddress);
    // No listed property has any flag set.
    for (const bxProperty* property : listed)
        EXPECT_EQ(property->m_Flags, 0) << property->GetName();
}

TEST(PilvoPropertiesTest, UniverseTypesOfferArtNetSacnAndShownet)
{
    dxPilvo pilvo;
    for (const bxEnumProperty* type : {&pilvo.m_Port1UniverseType, &pilvo.m_Port2UniverseType})
    {
        // ASSERT stops this test before GetLabel(2) is asked of a list with fewer than three
        // choices.
        ASSERT_EQ(type->m_Choices.GetCount(), 3u);
        EXPECT_EQ(type->m_Choices.GetLabel(0), "ArtNet");
        EXPECT_EQ(type->m_Choices.GetLabel(1), "sACN");
        EXPECT_EQ(type->m_Choices.GetLabel(2), "Shownet");
        EXPECT_EQ(type->m_Choices.GetValue(2), 2);
    }
}

// The name is cut to its first sixteen characters: nineteen go in and sixteen come back.
TEST(PilvoPropertiesTest, NameKeepsItsFirstSixteenCharacters)
{
    dxPilvo pilvo;
    pilvo.m_Name.SetValue("Nineteen chars long");
    EXPECT_EQ(pilvo.m_Name.GetValue(), "Nineteen chars l");
}

// IsDynamic being false means the class information registers no way to create the object, so it
// cannot be made from its name, yet it still reports itself as a bxObjectWithProperties.
TEST(PilvoPropertiesTest, IsKnownToTheRunTimeClassInformationButNotCreatableByName)
{
    const wxClassInfo* info = wxClassInfo::FindClass("dxPilvo");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(bxObjectWithProperties)));
    dxPilvo pilvo;
    EXPECT_TRUE(pilvo.IsKindOf(wxCLASSINFO(dxPilvo)));
}

// Each text is converted in and back out, so the expected results read as dotted text. The cases
// show the rules. Fewer than four parts fill from the right, as "1.2.3" gives 0.1.2.3. More than
// four keep the last four. Each part keeps only its low byte, so 256 gives 0 and -1 gives 255. A
// part ends at its first non-digit after optional leading space and a sign, so "- 1" gives 0.
TEST(PilvoAddressTextTest, IPStringToUInt32ReadsTheLastFourPartsAsAtoiWould)
{
    struct Case
    {
        wxString text;
        wxString address;
    };
    const std::vector<Case> cases = {
        {"192.168.1.10", "192.168.1.10"},
        {"", "0.0.0.0"},
        {"10", "0.0.0.10"},
        {"1.2.3", "0.1.2.3"},
        {"1.2.3.4.5", "2.3.4.5"},
        {"256.1.1.1", "0.1.1.1"},
        {"-1.0.0.0", "255.0.0.0"},
        {"12x.0.0.1", "12.0.0.1"},
        {"abc", "0.0.0.0"},
        {" 10.\t1.+2. 3", "10.1.2.3"},
        {"- 1.0.0.0", "0.0.0.0"},
        {"...", "0.0.0.0"},
        {"300000000000000000000.0.0.0", "0.0.0.0"}, // 3 * 10^20 is 0 modulo 256
        {"4294967297.0.0.1", "1.0.0.1"},            // 2^32 + 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(dxPilvo::UInt32ToIPString(dxPilvo::IPStringToUInt32(c.text)), c.address)
            << '"' << c.text << '"';
    // The packing is checked directly: 192, 168, 1 and 10 are 0xC0, 0xA8, 0x01 and 0x0A, with the
    // first part in the top byte.
    EXPECT_EQ(dxPilvo::IPStringToUInt32("192.168.1.10"), 0xC0A8010Au);
}

TEST(PilvoAddressTextTest, UInt32ToIPStringWritesTheMostSignificantByteFirst)
{
    EXPECT_EQ(dxPilvo::UInt32ToIPString(0), "0.0.0.0");
    EXPECT_EQ(dxPilvo::UInt32ToIPString(0xC0A8010A), "192.168.1.10");
    EXPECT_EQ(dxPilvo::UInt32ToIPString(0xFFFFFFFF), "255.255.255.255");
    EXPECT_EQ(dxPilvo::UInt32ToIPString(0x0A000001), "10.0.0.1");
}
