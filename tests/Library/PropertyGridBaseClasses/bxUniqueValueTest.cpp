/*
 * Tests properties flagged bxPROPERTY_UNIQUE, whose new value is moved to one that no other object
 * in their bxPool holds, searching up or down a min..max range and wrapping around it. The fixture
 * puts lamps with the same limits into one pool and adds the lamp under test last. The cases cover
 * grid row edits, CopyFrom, loading, signed ids with default limits, a property without a pool,
 * and a signed row holding a value too wide for 32 bits.
 */
#include "Lamp.h"
#include "bxIntProperty.h"
#include "bxPool.h"
#include "AssertCapture.h"

#include <gtest/gtest.h>
#include <wx/propgrid/props.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
// A pool of lamps whose ids are kept unique, the lamp under test being the
// first one.
class UniqueIdTest : public ::testing::Test
{
protected:
    // Lamps holding `others`, each with a unique id in `pool`, then the lamp
    // under test with `current` and limits min..max.
    void Build(std::vector<unsigned int> others, unsigned int current, unsigned int min,
               unsigned int max)
    {
        for (unsigned int id : others)
            Add(id, min, max);
        // The subject is added last, so lamps.front() is another lamp; the CopyFrom test relies on
        // this.
        Add(current, min, max);
        subject = lamps.back().get();
    }

    void Add(unsigned int id, unsigned int min, unsigned int max)
    {
        lamps.push_back(std::make_unique<Lamp>("L", "", 0, id));
        Lamp& lamp = *lamps.back();
        lamp.m_Id.m_Flags |= bxPROPERTY_UNIQUE;
        lamp.m_Id.SetMinAndMax(min, max);
        // Each lamp is given the pool to search as well as being added to it.
        lamp.m_Id.SetPool(&pool);
        pool.PushBack(&lamp, false, false);
    }

    std::vector<std::unique_ptr<Lamp>> lamps;
    bxPool pool{100};
    Lamp* subject = nullptr;
};

// Trace: the others hold 3 and 4. Setting 3 from 2 searches upward past 3 and 4 to 5. Setting 4
// from 5 searches downward past 4 and 3 to 2.
TEST_F(UniqueIdTest, UpwardsSkipsTakenValues)
{
    Build({3, 4}, 2, 0, 10);
    subject->m_Id.SetValue(3);
    EXPECT_EQ(subject->m_Id.GetValue(), 5u);
    subject->m_Id.SetValue(4);
    EXPECT_EQ(subject->m_Id.GetValue(), 2u) << "from 5 down to 4: 4 and 3 are taken";
}

// Setting 0 from 1 searches downward. 0 is taken, so the search wraps to 10, which is also taken,
// and settles on 9.
TEST_F(UniqueIdTest, DownwardsWrapsPastTheBottom)
{
    Build({0, 10}, 1, 0, 10);
    subject->m_Id.SetValue(0);
    EXPECT_EQ(subject->m_Id.GetValue(), 9u);
}

TEST_F(UniqueIdTest, AFreeValueIsKept)
{
    Build({3}, 2, 0, 10);
    subject->m_Id.SetValue(7);
    EXPECT_EQ(subject->m_Id.GetValue(), 7u);
}

TEST_F(UniqueIdTest, AFullRangeGivesTheValueAfterTheTriedOnesUnchecked)
{
    // 0, 1 and 2 all taken (the subject's own 0 does not count, another's does).
    Build({0, 1, 2}, 0, 0, 2);
    // With every value in 0..2 held by another lamp, no free value exists: an upward call from 0
    // yields 2, and a downward call from 2 yields 0.
    EXPECT_EQ(subject->m_Id.UniqueCheck(0, true), 2u);
    EXPECT_EQ(subject->m_Id.UniqueCheck(2, false), 0u);
}

TEST_F(UniqueIdTest, AnEmptyRangeKeepsTheCandidate)
{
    // With min and max both 5, the search has nowhere to go, so the candidate comes back.
    Build({5}, 5, 5, 5);
    EXPECT_EQ(subject->m_Id.UniqueCheck(5, true), 5u);
}

// Copying id 4 from the other lamp moves it to 5 and sets m_Changed.
TEST_F(UniqueIdTest, CopyingFromAnotherObjectMovesToAFreeValue)
{
    Build({4}, 2, 0, 10);
    subject->m_Id.m_Changed = false;
    subject->CopyFrom(lamps.front().get());
    EXPECT_EQ(subject->m_Id.GetValue(), 5u);
    EXPECT_TRUE(subject->m_Id.m_Changed);
}

TEST_F(UniqueIdTest, AGridEditIsCheckedAndTheRowRewritten)
{
    Build({3}, 2, 0, 10);
    wxUIntProperty row("Id", "PatchId", 3);
    // A grid row holding the taken value 3 returns true, and the property keeps 4.
    EXPECT_TRUE(subject->m_Id.UpdatePropertyValue(&row, nullptr));
    EXPECT_EQ(subject->m_Id.GetValue(), 4u);
}

TEST_F(UniqueIdTest, LoadingKeepsTheValuesTheFileHolds)
{
    Build({7}, 2, 0, 10);
    wxStringInputStream in("<Lamp Name=\"L\"><Patch Id=\"7\"/></Lamp>");
    wxXmlDocument document(in);
    ASSERT_TRUE(document.IsOk());

    subject->LoadFromXml(document.GetRoot());

    // Another lamp already holds 7, yet the value from the file is kept.
    EXPECT_EQ(subject->m_Id.GetValue(), 7u) << "uniqueness applies to edits, not to loading";
}

TEST(UniqueSignedId, SearchesWithTheDefaultLimits)
{
    bxPool pool(10);
    bxObjectWithProperties first, second;
    bxIntProperty a(&first, "Channel", wxPG_LABEL, bxPROPERTY_UNIQUE, -4);
    bxIntProperty b(&second, "Channel", wxPG_LABEL, bxPROPERTY_UNIQUE, 0);
    first.AddProperty(&a);
    second.AddProperty(&b);
    a.SetPool(&pool);
    b.SetPool(&pool);
    pool.PushBack(&first, false, false);
    pool.PushBack(&second, false, false);

    b.SetValue(-4);
    // With no limits set, -4 is held by a, so the search goes downward from 0 to -5.
    EXPECT_EQ(b.GetValue(), -5) << "downwards from 0";
}

TEST(UniqueWithoutPool, IsAProgrammingErrorThatKeepsTheCandidate)
{
    bxUIntProperty property(nullptr, "Id", wxPG_LABEL, bxPROPERTY_UNIQUE, 1);
    AssertCapture asserts;
    property.SetValue(3);
    // AssertCapture records the assertion that names m_Pool, and the candidate 3 is kept.
    EXPECT_TRUE(asserts.Saw("m_Pool"));
    EXPECT_EQ(property.GetValue(), 3u);
}

// A signed row holds a 64-bit number; one beyond 32 bits is never what the
// property keeps, even when its low 32 bits are.
TEST(IntegerRowValue, ARowBeyond32BitsIsRewritten)
{
    bxIntProperty property(nullptr, "Offset", wxPG_LABEL, 0, 0);
    wxIntProperty row("Offset", "Offset", 3000000000L);
    // 3000000000 does not fit in 32 bits, so the call returns true; -7 fits, the call returns
    // false and -7 is taken.
    EXPECT_TRUE(property.UpdatePropertyValue(&row, nullptr));

    wxIntProperty fits("Offset", "Offset", -7L);
    EXPECT_FALSE(property.UpdatePropertyValue(&fits, nullptr));
    EXPECT_EQ(property.GetValue(), -7);
}
} // namespace
