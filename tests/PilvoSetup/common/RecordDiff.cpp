#include "RecordDiff.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace
{
struct Field
{
    std::size_t offset;
    const char* name;
};

// The record's layout, field by field, as the device defines it.
constexpr Field FIELDS[] = {
    {0, "IPAddress"},
    {4, "SubnetMask"},
    {8, "Reserved1"},
    {12, "Flags"},
    {16, "LEDAddress"},
    {18, "Name"},
    {36, "MACAddress"},
    {42, "SerialNumber"},
    {44, "Port1.Direction"},
    {45, "Port1.DirectionCopy"},
    {46, "Port1.Universe"},
    {48, "Port1.Reserved1"},
    {50, "Port1.Reserved2"},
    {52, "Port2.Direction"},
    {53, "Port2.DirectionCopy"},
    {54, "Port2.Universe"},
    {56, "Port2.Reserved1"},
    {58, "Port2.Reserved2"},
    {60, "padding"},
};

const char* FieldAt(std::size_t offset)
{
    const char* name = FIELDS[0].name;
    for (const Field& field : FIELDS)
    {
        if (field.offset <= offset)
            name = field.name;
    }
    return name;
}
} // namespace

::testing::AssertionResult RecordsEqual(const Bytes& expected, const Bytes& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    if (expected.size() != actual.size())
        out << "length " << actual.size() << ", expected " << expected.size() << "\n";
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
    {
        if (expected[i] != actual[i])
            out << "offset " << i << " (" << FieldAt(i) << "): 0x" << std::hex << std::setw(2)
                << std::setfill('0') << int(actual[i]) << ", expected 0x" << std::setw(2)
                << int(expected[i]) << std::dec << "\n";
    }
    return ::testing::AssertionFailure() << out.str();
}
