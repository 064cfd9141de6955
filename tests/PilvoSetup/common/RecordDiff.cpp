/*
 * Names the record field that holds any byte offset, so that BytesEqual can label each offset
 * where two records differ. FIELDS is scanned for the last entry that starts at or before the
 * offset.
 */
#include "RecordDiff.h"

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
        // This needs FIELDS in rising order: offset 47 stops at Port1.Universe (46), and offset 70
        // at padding.
        if (field.offset <= offset)
            name = field.name;
    }
    return name;
}
} // namespace

::testing::AssertionResult RecordsEqual(const Bytes& expected, const Bytes& actual)
{
    return BytesEqual(expected, actual, &FieldAt);
}
