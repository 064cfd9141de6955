#include "ByteDiff.h"

#include <algorithm>

::testing::AssertionResult BytesEqual(const Bytes& expected, const Bytes& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if (expected.size() != actual.size())
        failure << "length " << actual.size() << ", expected " << expected.size() << "\n";
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
    {
        if (expected[i] != actual[i])
            failure << "offset " << i << ": 0x" << std::hex << int(actual[i]) << ", expected 0x"
                    << int(expected[i]) << std::dec << "\n";
    }
    return failure;
}

Bytes Counting(std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    return bytes;
}
