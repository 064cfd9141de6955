/*
 * Checks the one-line summary of a port for each universe type. Art-Net shows the ID plus one and
 * its two hex nibbles, so 0x12 gives "Universe 19 (1-2)". sACN and Shownet show the ID unchanged.
 * An unknown type, here 3, gives an empty string.
 */
#include "dxPortSummary.h"
#include "dxUniverse.h"

#include <gtest/gtest.h>

TEST(PortSummary, ReadsAsOneLinePerModeTypeAndID)
{
    const struct
    {
        bool input;
        int type;
        unsigned int id;
        const char* summary;
    } cases[] = {
        {false, dxUNIVERSE_ARTNET, 0x12, "Output Art-Net Universe 19 (1-2)"},
        {false, dxUNIVERSE_ARTNET, 0, "Output Art-Net Universe 1 (0-0)"},
        {true, dxUNIVERSE_ARTNET, 255, "Input Art-Net Universe 256 (F-F)"},
        {true, dxUNIVERSE_SACN, 7, "Input sACN Universe 7"},
        {false, dxUNIVERSE_SACN, 63999, "Output sACN Universe 63999"},
        {false, dxUNIVERSE_SHOWNET, 127, "Output Strand Shownet Universe 127"},
        {true, 3, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dxPortSummary::Text(c.input, c.type, c.id), c.summary) << c.summary;
}
