#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Succeeds when the byte strings are equal; otherwise lists the offsets where
// they differ and any difference in length.
::testing::AssertionResult BytesEqual(const Bytes& expected, const Bytes& actual);

// Bytes 1, 2, 3, ... so that every offset can be told apart.
Bytes Counting(std::size_t length);
