#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Names the field a byte offset belongs to, for failure messages.
using FieldNamer = const char* (*)(std::size_t offset);

// Succeeds when the byte strings are equal; otherwise lists every offset where
// they differ ("offset 46 (Port1.Universe): 0x05, expected 0x07", the field
// named when fieldAt is given) and any difference in length.
::testing::AssertionResult BytesEqual(const Bytes& expected, const Bytes& actual,
                                      FieldNamer fieldAt = nullptr);

// Bytes 1, 2, 3, ... so that every offset can be told apart.
Bytes Counting(std::size_t length);
