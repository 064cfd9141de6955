#pragma once

#include "ByteDiff.h"

// Succeeds when the byte strings are equal; otherwise lists every offset that
// differs with the record field it belongs to ("offset 46 (Port1.Universe)"),
// and any difference in length. Offsets past the 60-byte record are named as
// the report's padding.
::testing::AssertionResult RecordsEqual(const Bytes& expected, const Bytes& actual);
