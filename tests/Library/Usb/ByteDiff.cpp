/*
 * Builds gtest assertion results that compare byte strings and report each differing offset in
 * hex, naming its field when a namer is given, plus any length mismatch. It also builds counting
 * test buffers.
 */
#include "ByteDiff.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

::testing::AssertionResult BytesEqual(const Bytes& expected, const Bytes& actual,
                                      FieldNamer fieldAt)
{
    // Equal strings succeed without building any message.
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // Formatted apart from the AssertionResult, whose stream does not keep
    // manipulators such as std::hex from one insertion to the next.
    std::ostringstream out;
    if (expected.size() != actual.size())
        out << "length " << actual.size() << ", expected " << expected.size() << "\n";
    // Only the common prefix is compared; extra bytes show up only in the length line.
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
    {
        if (expected[i] == actual[i])
            continue;
        // std::dec is needed because the line before left the stream in hex.
        out << "offset " << std::dec << i;
        if (fieldAt)
            out << " (" << fieldAt(i) << ")";
        // setw lasts for one insertion only, so it is repeated before the expected byte, and the
        // fill is reset afterwards. For example, 7 prints as 0x07.
        out << ": 0x" << std::hex << std::setw(2) << std::setfill('0') << int(actual[i])
            << ", expected 0x" << std::setw(2) << int(expected[i]) << std::setfill(' ') << "\n";
    }
    return ::testing::AssertionFailure() << out.str();
}

Bytes Counting(std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    return bytes;
}
