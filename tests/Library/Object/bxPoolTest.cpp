/*
 * Tests bxPool, a pool with a fixed capacity of bxObjectWithProperties objects that reports
 * changes to referenced handlers as bxEVT_POOL_CHANGED events. The PoolTest fixture registers a
 * PoolEventRecorder on a 10-slot pool and compares the recorded events for pushes, moves,
 * removals, clears and batch brackets. Filtered and selected views, index lookups and visibility
 * checks are compared against the names in the list. Several tests give the recorder an action
 * that removes or deletes objects during a notice. These check that Remove, RemoveAll and
 * DeselectAll keep working when their list changes under them.
 */
#include "Lamp.h"
#include "PoolEventRecorder.h"
#include "TrackedLamp.h"
#include "bxFilter.h"
#include "bxPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Names = std::vector<wxString>;
using Event = PoolEventRecorder::Event;

// Reads the Name property of each object in list order; the pool's list can be iterated as
// bxObjectWithProperties pointers.
Names NamesOf(bxObjectWithPropertiesPool* list)
{
    Names names;
    for (bxObjectWithProperties* object : *list)
        names.push_back(object->GetPropertyStringByName("Name"));
    return names;
}

class PoolTest : public ::testing::Test
{
protected:
    PoolTest() { pool.AddReference(&recorder); }
    // Before the members go: a test's handler action may refer to its locals.
    ~PoolTest() override { pool.RemoveReference(&recorder); }

    // A pool of `capacity` holding the given lamps in order, silently.
    void Fill(bxPool& target, std::initializer_list<Lamp*> lamps)
    {
        // ASSERT_TRUE inside a void helper only leaves Fill. The calling test keeps running after
        // a failed push.
        for (Lamp* lamp : lamps)
            ASSERT_TRUE(target.PushBack(lamp, false, true));
    }

    // The expected recorded event: the event type, the pool code, the object as client data and
    // the pool as event object.
    Event Added(Lamp& lamp) { return {bxEVT_POOL_CHANGED, bxPOOL_OBJECT_ADDED, &lamp, &pool}; }
    Event Removed(Lamp& lamp) { return {bxEVT_POOL_CHANGED, bxPOOL_OBJECT_REMOVED, &lamp, &pool}; }

    // The recorder outlives the pool, which tells it of its deletion.
    PoolEventRecorder recorder;
    Lamp a{"A", "Spot", 1}, b{"B", "Wash", 2}, c{"C", "Spot", 3}, d{"D", "Dimmer", 4};
    // Declared after the lamps, so it is destroyed while they still exist.
    bxPool pool{10};
};

TEST_F(PoolTest, PushOnAFullPoolFailsAndChangesNothing)
{
    bxPool small(2);
    small.AddReference(&recorder);
    Fill(small, {&a, &b});

    // A full pool refuses even an object it already holds, so a move within a full pool is not
    // possible.
    EXPECT_FALSE(small.PushBack(&a, true, false)) << "full, even for an object already in it";
    EXPECT_FALSE(small.PushFront(&c, true, true));
    EXPECT_EQ(NamesOf(small.GetPool()), (Names{"A", "B"}));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PoolTest, PoolsWithoutCapacityRefuseEveryPush)
{
    for (int capacity : {0, -5})
    {
        bxPool none(capacity);
        EXPECT_FALSE(none.PushBack(&a, false, true)) << capacity;
        EXPECT_FALSE(none.PushFront(&a, false, true)) << capacity;
        // The pool stays empty for both capacities.
        EXPECT_EQ(none.GetCount(), 0u);
    }
}

TEST_F(PoolTest, PushingAnObjectAlreadyThereMovesItWithOneNotification)
{
    bxPool three(3);
    three.AddReference(&recorder);
    Fill(three, {&a, &b});

    EXPECT_TRUE(three.PushBack(&a, true, false));
    EXPECT_EQ(NamesOf(three.GetPool()), (Names{"B", "A"}));
    // A move is recorded as a single event carrying the moved object, not as a removal plus an
    // addition.
    EXPECT_EQ(recorder.events, (std::vector<Event>{{bxEVT_POOL_CHANGED, 2, &a, &three}}));

    EXPECT_TRUE(three.PushFront(&a, false, false));
    EXPECT_EQ(NamesOf(three.GetPool()), (Names{"A", "B"}));
    EXPECT_EQ(recorder.events.size(), 1u) << "no notification without notify";
}

TEST_F(PoolTest, DuplicatesAreRemovedEachWithANotificationAndDeletedOnce)
{
    int deletions = 0;
    // TrackedLamp increments deletions when it is deleted, so a double delete would show as 2.
    auto* lamp = new TrackedLamp("T", deletions);
    pool.PushBack(lamp, false, true);
    // The same pointer pushed twice takes two slots.
    pool.PushBack(lamp, false, true);
    ASSERT_EQ(pool.GetCount(), 2u);

    pool.Remove(lamp, true, false, true);

    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_FALSE(pool.HasObject(lamp));
    EXPECT_EQ(recorder.PoolCodes(), (std::vector<int>{3, 3}));
    // Both entries are removed, each with its own notice, but the shared object is deleted only
    // once.
    EXPECT_EQ(deletions, 1);
}

TEST_F(PoolTest, RemoveFirstOnlyTakesTheFirstOccurrence)
{
    Fill(pool, {&a, &b, &a});

    // Of the two entries for a, only the first is removed, so the second A stays behind B.
    pool.Remove(&a, true, true, false);

    EXPECT_EQ(NamesOf(pool.GetPool()), (Names{"B", "A"}));
    EXPECT_EQ(recorder.events, (std::vector<Event>{Removed(a)}));
    EXPECT_TRUE(pool.HasObject(&a));
}

TEST_F(PoolTest, RemovingAnObjectNotInThePoolDoesNothing)
{
    Fill(pool, {&a});

    pool.Remove(&b, true, false, false);
    // A null object is ignored, with no notice.
    pool.Remove(nullptr, true, false, true);

    EXPECT_EQ(NamesOf(pool.GetPool()), (Names{"A"}));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PoolTest, PopTakesAnEndOutSilentlyWithoutDeleting)
{
    // Popping an empty pool fails at either end.
    EXPECT_FALSE(pool.PopBack());
    EXPECT_FALSE(pool.PopFront());
    Fill(pool, {&a, &b, &c});

    EXPECT_TRUE(pool.PopFront());
    EXPECT_TRUE(pool.PopBack());

    EXPECT_EQ(NamesOf(pool.GetPool()), (Names{"B"}));
    EXPECT_FALSE(pool.HasObject(&a));
    EXPECT_FALSE(pool.HasObject(&c));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PoolTest, RemoveAllDeselectsEachObjectThenSendsOneClear)
{
    Fill(pool, {&a, &b});
    a.Select(true, false, 0);
    b.Select(true, false, 0);
    // Registering the recorder on the lamps puts their own deselection events in the same log as
    // the pool's events.
    a.AddReference(&recorder);
    b.AddReference(&recorder);

    pool.RemoveAll(true, false, true);

    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_FALSE(a.m_Selected);
    EXPECT_FALSE(b.m_Selected);
    // The order shows each object being deselected before the single clear notice.
    EXPECT_EQ(recorder.events, (std::vector<Event>{{bxEVT_OBJECT_DESELECTED, -1, nullptr, &a},
                                                   {bxEVT_OBJECT_DESELECTED, -1, nullptr, &b},
                                                   {bxEVT_POOL_CHANGED, 5, nullptr, &pool}}));
    a.RemoveReference(&recorder);
    b.RemoveReference(&recorder);
}

TEST_F(PoolTest, RemoveAllDeletesAnObjectThatStandsTwiceOnce)
{
    int deletions = 0;
    auto* twice = new TrackedLamp("T", deletions);
    auto* once = new TrackedLamp("O", deletions);
    Fill(pool, {twice, once, twice});

    // twice stands in two slots but is deleted once: two deletions for three entries.
    pool.RemoveAll(false, true, false);

    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PoolTest, NotificationCodesOfChangesAndBatches)
{
    pool.GeneratePoolMultiChangeEvent();
    pool.ObjectChanged(&a);
    pool.GeneratePoolMultiChangeEndEvent();

    // A batch opens and closes with its own notices, and ObjectChanged reports the changed object
    // in between.
    EXPECT_EQ(recorder.events, (std::vector<Event>{{bxEVT_POOL_CHANGED, 6, nullptr, &pool},
                                                   {bxEVT_POOL_CHANGED, 4, &a, &pool},
                                                   {bxEVT_POOL_CHANGED, 7, nullptr, &pool}}));
}

TEST_F(PoolTest, FilteredPoolIsTheFiltersListRefilledByEachCall)
{
    Fill(pool, {&a, &b, &c, &d});

    // Filter values match without regard to case: spot finds the two objects of type Spot, A and
    // C.
    bxObjectWithPropertiesPool* spots = pool.GetFilteredPool("Type=spot");
    EXPECT_EQ(NamesOf(spots), (Names{"A", "C"}));
    bxObjectWithPropertiesPool* washes = pool.GetFilteredPool("Type==Wash");
    // Both calls return the same list object, so each call overwrites the previous result.
    EXPECT_EQ(washes, spots);
    EXPECT_EQ(NamesOf(washes), (Names{"B"}));
    // An empty filter keeps every object.
    EXPECT_EQ(NamesOf(pool.GetFilteredPool("")), (Names{"A", "B", "C", "D"}));
}

TEST_F(PoolTest, FilteredPoolIntoACallersListAppends)
{
    Fill(pool, {&a, &b, &c});
    bxObjectWithPropertiesPool mine;
    mine.Append(&d);

    // With a caller's list, the passing objects B and C are appended after D. The call with a null
    // list must leave mine alone.
    pool.GetFilteredPool(&mine, "Universe>1");
    pool.GetFilteredPool(nullptr, "Universe>1");

    EXPECT_EQ(NamesOf(&mine), (Names{"D", "B", "C"}));
}

TEST_F(PoolTest, FilteringThePoolIntoItselfKeepsEachPassingObjectOnce)
{
    Fill(pool, {&a, &b, &a, &c});

    // Filtering into the pool's own list: A stands twice but is kept once, and B is dropped.
    pool.GetFilteredPool(pool.GetPool(), "Type=spot");

    EXPECT_EQ(NamesOf(pool.GetPool()), (Names{"A", "C"}));
    EXPECT_FALSE(pool.HasObject(&b));
    pool.Remove(&a, false, false, false);
    // After the filter, removing a must still find its single entry.
    EXPECT_EQ(NamesOf(pool.GetPool()), (Names{"C"})) << "the index still matches the list";
}

TEST_F(PoolTest, ObjectByIndexCountsThePassingObjects)
{
    Fill(pool, {&a, &b, &c});

    // The index counts only passing objects: 0 gives A and 1 gives C. With an empty filter every
    // object counts, so index 2 gives C.
    EXPECT_EQ(pool.GetObjectByIndex(0, "Type=spot"), &a);
    EXPECT_EQ(pool.GetObjectByIndex(1, "Type=spot"), &c);
    EXPECT_EQ(pool.GetObjectByIndex(2, "Type=spot"), nullptr);
    EXPECT_EQ(pool.GetObjectByIndex(0, "Type=none"), nullptr);
    // A negative index gives nullptr rather than an object.
    EXPECT_EQ(pool.GetObjectByIndex(-1, ""), nullptr);
    EXPECT_EQ(pool.GetObjectByIndex(2, ""), &c);
    EXPECT_EQ(pool.GetObjectByIndex(3, ""), nullptr);
}

TEST_F(PoolTest, SelectedObjectsPoolDropsUnselectedOnesAnywhere)
{
    Fill(pool, {&a, &b, &c, &d});
    c.Select(true, false, 0);
    d.Select(true, false, 0);

    EXPECT_EQ(NamesOf(pool.GetSelectedObjectsPool("")), (Names{"C", "D"}))
        << "two unselected objects at the start";
    EXPECT_EQ(NamesOf(pool.GetSelectedObjectsPool("Type=spot")), (Names{"C"}));
    // The first selected object is C even though A and B come before it.
    EXPECT_EQ(pool.GetFirstSelectedObject(""), &c);
    EXPECT_EQ(pool.GetFirstSelectedObject("Type=wash"), nullptr);

    bxObjectWithPropertiesPool mine;
    mine.Append(&a);
    // Selected objects are appended after the A already in the caller's list.
    pool.GetSelectedObjectsPool(&mine, "");
    EXPECT_EQ(NamesOf(&mine), (Names{"A", "C", "D"}));
}

TEST_F(PoolTest, DeselectAllSurvivesAHandlerThatRemovesObjects)
{
    int deletions = 0;
    auto* first = new TrackedLamp("1", deletions);
    auto* second = new TrackedLamp("2", deletions);
    auto* third = new TrackedLamp("3", deletions);
    Fill(pool, {first, second, third});
    for (Lamp* lamp : {first, second, third})
    {
        lamp->Select(true, false, 0);
        lamp->AddReference(&recorder);
    }
    // Deselecting the first deletes the second through the pool.
    recorder.onEvent = [&](wxCommandEvent& event)
    {
        if (event.GetEventObject() == first && event.GetEventType() == bxEVT_OBJECT_DESELECTED)
            pool.Remove(second, false, false, true);
    };

    pool.DeselectAll(true);

    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(first->m_Selected);
    EXPECT_FALSE(third->m_Selected) << "an object after the removed one is not skipped";
    recorder.onEvent = nullptr;
    // Cleanup: this deletes the remaining first and third lamps, which brings deletions to 3.
    pool.RemoveAll(false, true, false);
    EXPECT_EQ(deletions, 3);
}

TEST_F(PoolTest, RemoveSurvivesAHandlerThatRemovesAndDeletes)
{
    int deletions = 0;
    auto* victim = new TrackedLamp("V", deletions);
    auto* other = new TrackedLamp("O", deletions);
    Fill(pool, {victim, other, victim});
    // The first removal notice deletes the victim itself and the other one.
    bool done = false;
    recorder.onEvent = [&](wxCommandEvent& event)
    {
        // The handler fires again for later removals; done makes it act only on the first notice
        // about victim.
        if (done || event.GetInt() != bxPOOL_OBJECT_REMOVED || event.GetClientData() != victim)
            return;
        done = true;
        pool.Remove(other, false, false, true);
        // Removes and deletes victim from inside the notice about its own removal.
        pool.Remove(victim, false, false, true);
    };

    pool.Remove(victim, true, false, true);
    recorder.onEvent = nullptr; // `done` is gone before the pool's own notice

    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(deletions, 2) << "each object deleted exactly once";
    // Only the outer notice is recorded; the removals inside the handler were silent.
    EXPECT_EQ(recorder.PoolCodes(), (std::vector<int>{3}));
}

TEST_F(PoolTest, RemoveAllSurvivesAHandlerThatDeletesOtherObjects)
{
    int deletions = 0;
    std::vector<TrackedLamp*> lamps;
    for (const char* name : {"1", "2", "3", "4"})
    {
        lamps.push_back(new TrackedLamp(name, deletions));
        lamps.back()->Select(true, false, 0);
        lamps.back()->AddReference(&recorder);
        pool.PushBack(lamps.back(), false, true);
    }
    // Deselecting the first object deletes the third; deselecting the second
    // deletes the second itself without taking it out of the pool first.
    recorder.onEvent = [&](wxCommandEvent& event)
    {
        if (event.GetEventType() != bxEVT_OBJECT_DESELECTED)
            return;
        // A handler that removes the third object and one that deletes the second outright both
        // run in the middle of RemoveAll.
        if (event.GetEventObject() == lamps[0])
            pool.Remove(lamps[2], false, false, true);
        else if (event.GetEventObject() == lamps[1])
            delete lamps[1];
    };

    pool.RemoveAll(true, true, true);

    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(deletions, 4);
    // A single clear notice and no separate removal notices, although the list changed during the
    // loop.
    EXPECT_EQ(recorder.PoolCodes(), (std::vector<int>{5}));
}

TEST_F(PoolTest, ObjectIsVisibleTestsOneBlockAndAnEmptyFilterShowsAll)
{
    EXPECT_TRUE(pool.ObjectIsVisible(&a, "")) << "as GetFilteredPool(\"\") keeps every object";
    EXPECT_TRUE(pool.ObjectIsVisible(&a, "Type=spot")) << "the object need not be in the pool";
    EXPECT_FALSE(pool.ObjectIsVisible(&b, "Type=spot"));
    Lamp comma("x,y");
    EXPECT_TRUE(pool.ObjectIsVisible(&comma, "Name=x,y")) << "a comma is an ordinary character";
    // Trimmed as a block is: a last rule left empty by a blank does not
    // match everything, and a blank filter hides as filtering with it does.
    EXPECT_FALSE(pool.ObjectIsVisible(&b, "Type=spot+ "));
    EXPECT_FALSE(pool.ObjectIsVisible(&a, "  "));
    EXPECT_TRUE(pool.GetFilteredPool("  ")->IsEmpty());
}

TEST_F(PoolTest, ReferencesReachEveryObjectNowInThePool)
{
    Fill(pool, {&a, &b});
    PoolEventRecorder listener;

    // Only the objects in the pool at this moment get the listener.
    pool.AddReferenceToAllObjects(&listener);
    pool.PushBack(&c, false, true);
    a.Select(true, true, 0);
    b.Select(true, true, 0);
    c.Select(true, true, 0);
    EXPECT_EQ(listener.events.size(), 2u) << "objects added later are not registered";

    pool.RemoveReferenceFromAllObjects(&listener);
    a.Select(false, true, 0);
    // After the listener is removed, a's deselection is no longer heard.
    EXPECT_EQ(listener.events.size(), 2u);
}

TEST(PoolLifetime, ADestroyedPoolClearsThePoolLinksOfItsObjects)
{
    Lamp lamp("A");
    {
        bxPool pool(5);
        lamp.m_Id.SetPool(&pool);
        pool.PushBack(&lamp, false, false);
    }
    // The pool's destructor sets the lamp's m_Id.m_Pool link back to null.
    EXPECT_EQ(lamp.m_Id.m_Pool, nullptr);
}

TEST(PoolLifetime, ObjectsMayDieBeforeTheirPool)
{
    bxPool pool(5);
    {
        Lamp lamp("A");
        lamp.m_Id.SetPool(&pool);
        pool.PushBack(&lamp, false, false);
    }
    SUCCEED() << "the pool's destructor must not touch the dead lamp (the sanitizer build checks)";
}
} // namespace
