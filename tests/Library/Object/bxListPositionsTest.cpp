/*
 * Tests that bxListPositions stays in step with a bxObjectWithPropertiesPool when every list
 * change is paired with a matching Insert or Erase call. After each step, Count, PositionOf and At
 * must agree with a walk from GetFirst. FirstFrom is checked as a forward search over the payload
 * stored with each node.
 */
#include "bxListPositions.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using Node = bxObjectWithPropertiesPool::Node;

// Random insertions and removals anywhere in a list, checked against a walk
// of the list after each step.
TEST(ListPositions, MirrorTheListThroughInsertionsAndRemovals)
{
    bxObjectWithPropertiesPool list;
    bxListPositions<int> positions;
    // A fixed seed makes every run take the same steps, so a failing step number can be
    // reproduced.
    std::mt19937 random(11);
    std::vector<bxObjectWithProperties> objects(300);

    for (int step = 0; step < 2000; ++step)
    {
        const std::size_t count = list.GetCount();
        // When the list is not empty, about one step in three removes a node; all other steps
        // insert one.
        if (count > 0 && random() % 3 == 0)
        {
            Node* node = list.Item(random() % count);
            // Erase is called before DeleteNode, so the index is updated while the node still
            // exists.
            positions.Erase(node);
            list.DeleteNode(node);
        }
        else
        {
            bxObjectWithProperties* object = &objects[random() % objects.size()];
            // at ranges from 0 to count inclusive. The value count means a new last node, which
            // inserting before an existing item cannot produce, so that case uses Append.
            const std::size_t at = random() % (count + 1);
            Node* node = at == count ? list.Append(object) : list.Insert(list.Item(at), object);
            positions.Insert(node, 0);
        }
        ASSERT_EQ(positions.Count(), list.GetCount());
        std::size_t position = 0;
        for (Node* node = list.GetFirst(); node; node = node->GetNext(), ++position)
        {
            ASSERT_EQ(positions.PositionOf(node), position) << "step " << step;
            ASSERT_EQ(positions.At(position), node) << "step " << step;
        }
        // The position one past the last node must give nullptr.
        ASSERT_EQ(positions.At(position), nullptr);
    }
}

TEST(ListPositions, FirstFromFindsTheFirstPositionWhereThePredicateHolds)
{
    bxObjectWithPropertiesPool list;
    bxListPositions<int> positions;
    std::vector<bxObjectWithProperties> objects(10);
    for (bxObjectWithProperties& object : objects)
        positions.Insert(list.Append(&object), static_cast<int>(&object - objects.data()));
    // Each node carries its object's index.
    const auto fromSeventh = [](int index) { return index >= 6; };

    EXPECT_EQ(positions.FirstFrom(0, fromSeventh), 6u);
    EXPECT_EQ(positions.FirstFrom(8, fromSeventh), 8u) << "nothing before `from` counts";
    // When no payload passes, FirstFrom returns the count, 10, as its not-found value.
    EXPECT_EQ(positions.FirstFrom(0, [](int) { return false; }), 10u);
    EXPECT_EQ(positions.PayloadOf(list.Item(3)), 3);
    // A start beyond the end, 12, also gives the count 10 rather than 12.
    EXPECT_EQ(positions.FirstFrom(12, fromSeventh), 10u);
}
} // namespace
