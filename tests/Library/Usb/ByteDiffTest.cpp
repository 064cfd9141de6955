/*
 * Checks the exact messages BytesEqual gives for differences in length, value and field.
 */
#include "ByteDiff.h"

#include <gtest/gtest.h>

TEST(ByteDiff, NamesEveryDifferingOffsetInTwoHexDigits)
{
    // Lengths differ (4 against 3), only offset 1 differs within the common part, hex is lower
    // case, and the extra byte at offset 3 appears only in the length line.
    const ::testing::AssertionResult result = BytesEqual({0x00, 0xE8, 0x05}, {0x00, 0x07, 0x05, 1});
    ASSERT_FALSE(result);
    EXPECT_STREQ(result.message(), "length 4, expected 3\noffset 1: 0x07, expected 0xe8\n");
}

TEST(ByteDiff, NamesTheFieldWhenAskedTo)
{
    // The lambda captures nothing, so it converts to the FieldNamer function pointer.
    const auto field = [](std::size_t offset) { return offset < 2 ? "Head" : "Tail"; };
    const ::testing::AssertionResult result = BytesEqual({1, 2, 3}, {1, 2, 4}, field);
    EXPECT_STREQ(result.message(), "offset 2 (Tail): 0x04, expected 0x03\n");
    EXPECT_TRUE(BytesEqual({1, 2}, {1, 2}, field));
}
