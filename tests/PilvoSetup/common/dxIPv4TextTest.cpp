// The strict reading of typed addresses and masks: only what reaches the
// device exactly as written is accepted.
#include "dxIPv4Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
struct AddressCase
{
    const char* text;
    bool accepted;
    std::uint32_t address;
};

// Each part must be one to three decimal digits with a value up to 255. There must be exactly four
// parts joined by three dots, with no sign, prefix, space or anything else before or after.
const std::vector<AddressCase> ADDRESSES = {
    {"2.0.0.1", true, 0x02000001},
    {"0.0.0.0", true, 0},
    {"255.255.255.255", true, 0xFFFFFFFF},
    {"192.168.010.001", true, 0xC0A80A01}, // leading zeros are decimal digits
    {"2.0.0.300", false, 0},
    {"256.0.0.1", false, 0},
    {"2.0.0", false, 0},
    {"2.0.0.1.5", false, 0},
    {"", false, 0},
    {"abc", false, 0},
    {"2.0..1", false, 0},
    {".2.0.0", false, 0},
    {"2.0.0.", false, 0},
    {" 2.0.0.1", false, 0},
    {"2.0.0.1 ", false, 0},
    {"-1.0.0.1", false, 0},
    {"+1.0.0.1", false, 0},
    {"0x10.0.0.1", false, 0},
    {"0001.0.0.1", false, 0}, // four digits, even when the value fits
    {"99999999999.0.0.1", false, 0},
};

class IPv4AddressText : public testing::TestWithParam<AddressCase>
{
};

TEST_P(IPv4AddressText, IsAcceptedOnlyAsFourNumbersUpTo255)
{
    const AddressCase& c = GetParam();
    // 0xDEADBEEF is a sentinel: a rejected text must leave the output untouched, and an accepted
    // one must overwrite it.
    std::uint32_t address = 0xDEADBEEF;
    EXPECT_EQ(dxIPv4Text::ParseAddress(c.text, address), c.accepted) << c.text;
    EXPECT_EQ(address, c.accepted ? c.address : 0xDEADBEEF) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, IPv4AddressText, testing::ValuesIn(ADDRESSES));

struct MaskCase
{
    const char* text;
    bool accepted;
};

const std::vector<MaskCase> MASKS = {
    {"255.255.255.0", true},  {"255.0.0.0", true},      {"255.255.255.255", true},
    {"0.0.0.0", true},        {"255.255.254.0", true},  {"255.0.255.0", false},
    {"0.255.0.0", false},     {"255.255.255.1", false}, {"255.0.0", false},
    {"255.255.0.128", false},
};

TEST(IPv4MaskText, OnlyContiguousMasksAreAccepted)
{
    for (const MaskCase& c : MASKS)
    {
        // Only the verdict is checked, not the value stored in mask.
        std::uint32_t mask = 0;
        EXPECT_EQ(dxIPv4Text::ParseMask(c.text, mask), c.accepted) << c.text;
    }
}
} // namespace
