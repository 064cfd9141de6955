// The universe bands of the settings record: how a type and an ID become one
// 16-bit number and back, and the correction that keeps every ID in its band.
#include "dxUniverse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace
{
// One point of the mapping: a 16-bit record number together with the type and ID it stands for.
struct Band
{
    std::uint16_t number;
    int type;
    unsigned int id;
};

// The edges of every band, and the examples the device's documentation gives.
const std::vector<Band> BANDS = {
    {256, dxUNIVERSE_SHOWNET, 0},    {261, dxUNIVERSE_SHOWNET, 5},
    {383, dxUNIVERSE_SHOWNET, 127},  {511, dxUNIVERSE_SHOWNET, 255},
    {512, dxUNIVERSE_ARTNET, 0},     {531, dxUNIVERSE_ARTNET, 0x13},
    {767, dxUNIVERSE_ARTNET, 255},   {768, dxUNIVERSE_SACN, 0},
    {769, dxUNIVERSE_SACN, 1},       {64767, dxUNIVERSE_SACN, 63999},
    {65535, dxUNIVERSE_SACN, 64767},
};

struct Correction
{
    int type;
    unsigned int id;
    unsigned int corrected;
};

// Valid IDs run from 0 to 255 for Art-Net, 0 to 127 for Shownet, and 1 to 63999 for sACN. Anything
// outside goes to the type's lowest ID, and unknown types pass through unchanged. For example,
// 65536 + 768 cut to 16 bits would be 768, which is in range, so expecting 1 shows the whole value
// is checked.
const std::vector<Correction> CORRECTIONS = {
    {dxUNIVERSE_ARTNET, 0, 0},
    {dxUNIVERSE_ARTNET, 255, 255},
    {dxUNIVERSE_ARTNET, 256, 0},
    {dxUNIVERSE_ARTNET, 300, 0},
    {dxUNIVERSE_ARTNET, 0xFFFFFFFF, 0},
    {dxUNIVERSE_SHOWNET, 127, 127},
    {dxUNIVERSE_SHOWNET, 128, 0},
    {dxUNIVERSE_SHOWNET, 300, 0},
    {dxUNIVERSE_SACN, 0, 1},
    {dxUNIVERSE_SACN, 1, 1},
    {dxUNIVERSE_SACN, 63999, 63999},
    {dxUNIVERSE_SACN, 64000, 1},
    {dxUNIVERSE_SACN, 64767, 1},
    {dxUNIVERSE_SACN, 64768, 1},
    {dxUNIVERSE_SACN, 64999, 1},
    {dxUNIVERSE_SACN, 65535, 1},
    {dxUNIVERSE_SACN, 65536 + 768, 1},
    {dxUNIVERSE_SACN, 0xFFFFFFFF, 1},
    {3, 300, 300},
    {-1, 70000, 70000},
};
} // namespace

// Rows whose ID lies outside the range Encode accepts are skipped here and only tested for
// decoding: 511 as Shownet 255 and 65535 as sACN 64767.
TEST(UniverseTest, EncodesEachTypeIntoItsOwnBand)
{
    for (const Band& band : BANDS)
    {
        if (band.id > dxUniverse::GetMaxID(band.type) || band.id < dxUniverse::GetMinID(band.type))
            continue;
        EXPECT_EQ(dxUniverse::Encode(band.type, band.id), band.number)
            << "type " << band.type << " ID " << band.id;
    }
}

// Each band starts at a fixed number and the ID is the offset into it. Shownet starts at 256,
// Art-Net at 512 and sACN at 768, so 531 is 531 − 512 = 0x13 in Art-Net and 511 is still Shownet
// 255.
TEST(UniverseTest, DecodesTheHighestBandTheNumberReaches)
{
    for (const Band& band : BANDS)
    {
        // type starts at -1, which no row expects, so a Decode that leaves it unset fails.
        int type = -1;
        unsigned int id = 0;
        EXPECT_TRUE(dxUniverse::Decode(band.number, type, id)) << band.number;
        EXPECT_EQ(type, band.type) << band.number;
        EXPECT_EQ(id, band.id) << band.number;
    }
}

// Starting from Shownet and 42 makes any write by a failing Decode visible.
TEST(UniverseTest, NumbersBelow256NameNoTypeAndLeaveTypeAndIDAlone)
{
    for (const std::uint16_t number : {0, 1, 128, 255})
    {
        int type = dxUNIVERSE_SHOWNET;
        unsigned int id = 42;
        EXPECT_FALSE(dxUniverse::Decode(number, type, id)) << number;
        EXPECT_EQ(type, dxUNIVERSE_SHOWNET);
        EXPECT_EQ(id, 42u);
    }
}

TEST(UniverseTest, CorrectionTakesAnIDOutsideItsRangeToTheTypesLowestID)
{
    for (const Correction& c : CORRECTIONS)
        EXPECT_EQ(dxUniverse::CorrectID(c.type, c.id), c.corrected)
            << "type " << c.type << " ID " << c.id;
}

// An ID that the type cannot hold, or a type that is not known, gives no number at all rather than
// a number in another band.
TEST(UniverseTest, IDsOutsideTheTypesRangeAndUnknownTypesAreNotEncoded)
{
    EXPECT_EQ(dxUniverse::Encode(dxUNIVERSE_ARTNET, 300), std::nullopt);
    EXPECT_EQ(dxUniverse::Encode(dxUNIVERSE_SHOWNET, 128), std::nullopt);
    EXPECT_EQ(dxUniverse::Encode(dxUNIVERSE_SACN, 0), std::nullopt);
    EXPECT_EQ(dxUniverse::Encode(dxUNIVERSE_SACN, 64000), std::nullopt);
    EXPECT_EQ(dxUniverse::Encode(3, 0), std::nullopt);
    EXPECT_EQ(dxUniverse::Encode(-1, 0), std::nullopt);
}

// Art-Net 300 would be 812, which reads back as sACN 44; sACN above 64767
// would wrap past 16 bits. After the correction no ID of any type, however
// large, gives a number that reads back as anything but that type and ID.
TEST(UniverseTest, EveryCorrectedIDReadsBackAsTheSameTypeAndID)
{
    // The IDs cover every value from 0 through 0x10400 (66560), past the 16-bit limit. Four more
    // values lie at the signed and unsigned 32-bit limits.
    std::vector<unsigned int> ids;
    for (unsigned int id = 0; id <= 0x10400; ++id)
        ids.push_back(id);
    for (const unsigned int id : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu})
        ids.push_back(id);

    for (const int type : {dxUNIVERSE_ARTNET, dxUNIVERSE_SACN, dxUNIVERSE_SHOWNET})
    {
        for (const unsigned int id : ids)
        {
            // Each ID is corrected, then encoded and decoded. The corrected ID must always encode,
            // and it must read back with the same type. ASSERT ends the test at the first failing
            // ID instead of reporting each of the many IDs checked.
            const unsigned int corrected = dxUniverse::CorrectID(type, id);
            const std::optional<std::uint16_t> number = dxUniverse::Encode(type, corrected);
            ASSERT_TRUE(number) << "type " << type << " ID " << id;
            int readType = -1;
            unsigned int readID = 0;
            ASSERT_TRUE(dxUniverse::Decode(*number, readType, readID));
            ASSERT_EQ(readType, type) << "ID " << id << " gave " << *number;
            ASSERT_EQ(readID, corrected) << "type " << type << " ID " << id;
        }
    }
}
