/*
 * Tests bxObjectFiFo as a bounded ring of bxObject pointers. WriteObject reports whether it stored
 * the pointer, and ReadObject returns the oldest pointer, or nullptr once the queue is empty.
 * RemoveObject takes out one or every occurrence and keeps the rest in order. A capacity of zero
 * or below accepts nothing.
 */
#include "bxObjectFiFo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class ObjectFiFoTest : public ::testing::Test
{
protected:
    // Everything left in the queue, oldest first (empties it).
    std::vector<bxObject*> Drain(bxObjectFiFo& fifo)
    {
        std::vector<bxObject*> objects;
        // The loop stops at the first nullptr. That is a reliable end marker because WriteObject
        // refuses null.
        while (bxObject* object = fifo.ReadObject())
            objects.push_back(object);
        return objects;
    }

    bxObject a, b, c, x;
};

TEST_F(ObjectFiFoTest, AFullQueueRefusesAndAnEmptyOneReadsNull)
{
    bxObjectFiFo fifo(2);
    EXPECT_TRUE(fifo.WriteObject(&a));
    EXPECT_TRUE(fifo.WriteObject(&b));
    // With a capacity of 2 the third write fails and c is not stored, so only a and b come back.
    EXPECT_FALSE(fifo.WriteObject(&c));
    EXPECT_EQ(fifo.ReadObject(), &a);
    EXPECT_EQ(fifo.ReadObject(), &b);
    EXPECT_EQ(fifo.ReadObject(), nullptr);
}

TEST_F(ObjectFiFoTest, PositionsWrapAroundTheRing)
{
    bxObjectFiFo fifo(2);
    fifo.WriteObject(&a);
    fifo.WriteObject(&b);
    EXPECT_EQ(fifo.ReadObject(), &a);
    // One read frees a slot, so the write of c has to reuse the slot at the start of the ring.
    EXPECT_TRUE(fifo.WriteObject(&c));
    EXPECT_EQ(Drain(fifo), (std::vector<bxObject*>{&b, &c}));
}

TEST_F(ObjectFiFoTest, NoCapacityOrANegativeOneRefusesEveryWrite)
{
    for (int size : {0, -1, -100})
    {
        bxObjectFiFo fifo(size);
        EXPECT_FALSE(fifo.WriteObject(&a)) << size;
        EXPECT_EQ(fifo.ReadObject(), nullptr) << size;
        EXPECT_EQ(fifo.GetCount(), 0);
    }
}

TEST_F(ObjectFiFoTest, NullIsRefusedSoNullAlwaysMeansEmpty)
{
    bxObjectFiFo fifo(3);
    EXPECT_FALSE(fifo.WriteObject(nullptr));
    EXPECT_EQ(fifo.GetCount(), 0);
}

TEST_F(ObjectFiFoTest, RemoveAllTakesEveryOccurrenceAndKeepsTheOrder)
{
    bxObjectFiFo fifo(4);
    // Start mid-ring, so that the contents wrap.
    fifo.WriteObject(&c);
    fifo.WriteObject(&c);
    fifo.ReadObject();
    fifo.ReadObject();
    for (bxObject* object : {&a, &x, &b, &x})
        fifo.WriteObject(object);

    fifo.RemoveObject(&x, true);

    EXPECT_EQ(fifo.GetCount(), 2);
    // A count of 2 in a ring of 4 leaves room for c.
    EXPECT_TRUE(fifo.WriteObject(&c)) << "the freed room can be used";
    EXPECT_EQ(Drain(fifo), (std::vector<bxObject*>{&a, &b, &c}));
}

TEST_F(ObjectFiFoTest, RemoveWithoutAllTakesOnlyTheFirstOccurrence)
{
    bxObjectFiFo fifo(4);
    for (bxObject* object : {&a, &x, &b, &x})
        fifo.WriteObject(object);

    fifo.RemoveObject(&x, false);
    fifo.RemoveObject(&c, true); // not in the queue
    EXPECT_EQ(Drain(fifo), (std::vector<bxObject*>{&a, &b, &x}));

    fifo.RemoveObject(&a, true); // an empty queue
    EXPECT_EQ(fifo.ReadObject(), nullptr);
}
} // namespace
