/*
 * Tests bxSortedPool, a bxPool that keeps objects ordered by a list of sort property names, and
 * bxSortHelper::AComesBeforeB, whose order the random stable-sort test expects the pool to follow.
 * Keyed objects carry the keys A, B and C plus a Label. The tests read a pool back as labels and
 * inspect its marker tree m_Markers: one marker for each distinct first-key value, with child
 * markers for second-key values when there are three keys, each with a position. The sorted order
 * is also checked through the append hint, removals, plain pool pushes and pops, and keys added
 * later.
 */
#include "PoolEventRecorder.h"
#include "bxSortHelper.h"
#include "bxSortedPool.h"
#include "bxStringProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Texts = std::vector<wxString>;

// An object with up to three text keys A, B and C and a label to tell
// objects with equal keys apart.
class Keyed : public bxObjectWithProperties
{
public:
    Keyed(const wxString& a, const wxString& b = "", const wxString& c = "",
          const wxString& label = "")
    {
        AddProperty(m_A.Init(this, "A", wxPG_LABEL, 0, a));
        AddProperty(m_B.Init(this, "B", wxPG_LABEL, 0, b));
        AddProperty(m_C.Init(this, "C", wxPG_LABEL, 0, c));
        // The label defaults to the joined keys, so ("T", "b") becomes "Tb", which the expected
        // label lists rely on.
        AddProperty(m_Label.Init(this, "Label", wxPG_LABEL, 0, label.empty() ? a + b + c : label));
    }

    bxStringProperty m_A, m_B, m_C, m_Label;
};

Texts Labels(bxPool& pool)
{
    Texts labels;
    for (bxObjectWithProperties* object : *pool.GetPool())
        labels.push_back(object->GetPropertyStringByName("Label"));
    return labels;
}

Texts KeysOf(const bxMarkerList& markers)
{
    Texts keys;
    for (bxMarker* marker : markers)
        keys.push_back(marker->m_KeyValue);
    return keys;
}

Texts SortKeys(const bxSortedPool& pool)
{
    // Copies m_SortProperties into wxStrings for comparison.
    return Texts(pool.m_SortProperties.begin(), pool.m_SortProperties.end());
}

TEST(SortKeyList, IsSplitAtCommasAndTrimmed)
{
    EXPECT_EQ(SortKeys(bxSortedPool("Type, Name", 10)), (Texts{"Type", "Name"}));
    // A leading comma gives an empty first key instead of being dropped.
    EXPECT_EQ(SortKeys(bxSortedPool(",Name", 10)), (Texts{"", "Name"}));

    bxSortedPool added(10);
    // Starting empty, B gives [B]. A at position 0 goes in front, giving [A, B], and C at 7, past
    // the end, comes last.
    added.AddSortProperty("B", -1);
    added.AddSortProperty("A", 0);
    added.AddSortProperty("C", 7);
    EXPECT_EQ(SortKeys(added), (Texts{"A", "B", "C"}));
}

struct OrderCase
{
    const wchar_t* a;
    const wchar_t* b;
    int expected;
};

class ComesBefore : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(ComesBefore, OrdersNumbersBeforeTextsAndTextsByCode)
{
    const OrderCase& c = GetParam();
    // The result is 1 when the first argument comes first, -1 when the second does and 0 when they
    // are equal, as the expected values and the antisymmetry check show.
    EXPECT_EQ(bxSortHelper::AComesBeforeB(wxString(c.a), wxString(c.b)), c.expected)
        << wxString(c.a) << " / " << wxString(c.b);
    EXPECT_EQ(bxSortHelper::AComesBeforeB(wxString(c.b), wxString(c.a)), -c.expected)
        << "the order is antisymmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComesBefore,
    ::testing::Values(OrderCase{L"9", L"10", 1}, OrderCase{L"10", L"x", 1},
                      OrderCase{L"ab", L"abc", 1}, OrderCase{L"B", L"b", 1},
                      OrderCase{L"1.0", L"1", 0}, OrderCase{L"", L"a", 1}, OrderCase{L"5", L"", 1},
                      OrderCase{L"-2.5", L"-2", 1}, OrderCase{L"same", L"same", 0},
                      OrderCase{L"1e3", L"999", -1},
                      OrderCase{L"5", L"Nan", 1}, // "Nan" is a device name, a text
                      OrderCase{L"7", L"inf", 1},
                      OrderCase{L"Infinity", L"Lamp", 1}, // compared as texts: 'I' < 'L'
                      OrderCase{L"\u00e9", L"f", -1}));   // codes, no collation

TEST(ComesBeforeNumbers, ComparesValues)
{
    // The double overload uses the same sign convention.
    EXPECT_EQ(bxSortHelper::AComesBeforeB(1.0, 2.0), 1);
    EXPECT_EQ(bxSortHelper::AComesBeforeB(2.0, 1.0), -1);
    EXPECT_EQ(bxSortHelper::AComesBeforeB(2.0, 2.0), 0);
}

class SortedPoolTest : public ::testing::Test
{
protected:
    Keyed* Make(const wxString& a, const wxString& b = "", const wxString& c = "",
                const wxString& label = "")
    {
        // The fixture owns every object it makes, so each one outlives the pools, which are locals
        // of the test.
        objects.push_back(std::make_unique<Keyed>(a, b, c, label));
        return objects.back().get();
    }

    std::vector<std::unique_ptr<Keyed>> objects;
};

TEST_F(SortedPoolTest, ObjectsOfOneGroupGoInKeyOrderWithoutChildMarkersForTwoKeys)
{
    bxSortedPool pool("A, B", 100);
    // InsertSorted returns true for the first T, which starts a first-key group, and false for the
    // second, which joins it.
    EXPECT_TRUE(pool.InsertSorted(Make("T", "b"), true, false, false));
    EXPECT_FALSE(pool.InsertSorted(Make("T", "a"), true, false, false));

    EXPECT_EQ(Labels(pool), (Texts{"Ta", "Tb"}));
    ASSERT_EQ(KeysOf(pool.m_Markers), (Texts{"T"}));
    // With only two keys, the group's marker gets no children.
    EXPECT_TRUE(pool.m_Markers.GetFirst()->GetData()->m_Markers->IsEmpty());
}

TEST_F(SortedPoolTest, ThreeKeysGrowAMarkerTreeForTheFirstTwo)
{
    bxSortedPool pool("A,B,C", 100);
    pool.InsertSorted(Make("x", "y", "z"), true, false, false);
    pool.InsertSorted(Make("x", "w", "q"), true, false, false);
    pool.InsertSorted(Make("x", "y", "a"), true, false, false);

    EXPECT_EQ(Labels(pool), (Texts{"xwq", "xya", "xyz"}));
    ASSERT_EQ(KeysOf(pool.m_Markers), (Texts{"x"}));
    bxMarker* x = pool.m_Markers.GetFirst()->GetData();
    // The children are in creation order, y before w, rather than in key order.
    EXPECT_EQ(KeysOf(*x->m_Markers), (Texts{"y", "w"}));
    for (bxMarker* child : *x->m_Markers)
    {
        EXPECT_EQ(child->m_Position, 0) << child->m_KeyValue;
        EXPECT_EQ(child->m_Level, 1);
        EXPECT_TRUE(child->m_Markers->IsEmpty());
    }
    // The deepest matching marker is returned: the y child for (x, y), the x marker when no child
    // matches v, and nullptr for the unknown first key u.
    EXPECT_EQ(pool.SearchMarkerForObject(Make("x", "y", "k")), x->FindChild("y"));
    EXPECT_EQ(pool.SearchMarkerForObject(Make("x", "v", "k")), x);
    EXPECT_EQ(pool.SearchMarkerForObject(Make("u")), nullptr);
}

TEST_F(SortedPoolTest, ANewFirstKeyGroupGoesToItsSortedPlaceAndTiesGoBehind)
{
    bxSortedPool pool("A", 100);
    pool.InsertSorted(Make("B", "", "", "B1"), true, false, false);
    pool.InsertSorted(Make("A", "", "", "A1"), true, false, false);
    pool.InsertSorted(Make("B", "", "", "B2"), true, false, false);
    pool.InsertSorted(Make("10", "", "", "10"), true, false, false);
    pool.InsertSorted(Make("9", "", "", "9"), true, false, false);

    // Numbers come before texts, so 9 precedes 10. An object tied with others goes after them, so
    // B2 follows B1.
    EXPECT_EQ(Labels(pool), (Texts{"9", "10", "A1", "B1", "B2"}));
}

TEST_F(SortedPoolTest, TheAppendHintAppendsObjectsArrivingInOrder)
{
    bxSortedPool pool("A, B", 100);
    for (const char* b : {"a", "b", "c", "d"})
        pool.InsertSorted(Make("G", b), true, false, true);

    EXPECT_EQ(Labels(pool), (Texts{"Ga", "Gb", "Gc", "Gd"}));
    EXPECT_EQ(pool.m_LastPosition, 4);

    pool.InsertSorted(Make("G", "bb"), true, false, true); // out of order: searched
    EXPECT_EQ(Labels(pool), (Texts{"Ga", "Gb", "Gbb", "Gc", "Gd"}));
}

TEST_F(SortedPoolTest, AStaleHintNeverAppendsWithoutComparing)
{
    bxSortedPool pool("A", 100);
    std::vector<Keyed*> inserted;
    for (const char* a : {"1", "2", "3", "4", "5"})
    {
        inserted.push_back(Make("G", "", "", a));
        // The key A is replaced by the label, so the keys become 1 to 5 instead of G.
        inserted.back()->m_A.SetValue(a);
        pool.InsertSorted(inserted.back(), true, false, true);
    }
    for (int i = 4; i >= 2; --i)
        pool.RemoveSorted(inserted[i]);
    // The three removals from the end must have lowered the hint position to 2 or less.
    EXPECT_LE(pool.m_LastPosition, 2);

    pool.InsertSorted(Make("0", "", "", "0"), true, false, true);
    pool.InsertSorted(Make("1.5", "", "", "1.5"), true, false, true);
    // 0 and 1.5 still land in their sorted places with the hint on, so the hint is checked against
    // the keys and not simply trusted.
    EXPECT_EQ(Labels(pool), (Texts{"0", "1", "1.5", "2"}));
}

TEST_F(SortedPoolTest, InsertingInAnyOrderGivesAStableSort)
{
    // Two keys with few values, so that groups, ties and new groups mix.
    std::mt19937 random(7);
    std::vector<Keyed*> shuffled;
    // 400 objects with 7 first-key values and 5 second-key values. Their labels #0 to #399 record
    // the insertion order.
    for (int i = 0; i < 400; ++i)
        shuffled.push_back(Make(wxString::Format("%d", static_cast<int>(random() % 7)),
                                wxString::Format("k%d", static_cast<int>(random() % 5)), "",
                                wxString::Format("#%d", i)));
    std::vector<Keyed*> expected = shuffled;
    // std::stable_sort keeps objects with equal keys in insertion order, which is the order the
    // pool must produce.
    std::stable_sort(
        expected.begin(), expected.end(),
        [](Keyed* x, Keyed* y)
        {
            const int a = bxSortHelper::AComesBeforeB(x->m_A.GetValue(), y->m_A.GetValue());
            if (a != 0)
                return a > 0;
            return bxSortHelper::AComesBeforeB(x->m_B.GetValue(), y->m_B.GetValue()) > 0;
        });
    Texts want;
    for (Keyed* k : expected)
        want.push_back(k->m_Label.GetValue());

    // The same order is expected with and without the hint.
    for (bool hint : {false, true})
    {
        bxSortedPool pool("A, B", 1000);
        for (Keyed* k : shuffled)
            pool.InsertSorted(k, false, false, hint);
        EXPECT_EQ(Labels(pool), want) << (hint ? "with" : "without") << " the hint";
    }
}

TEST_F(SortedPoolTest, RemoveSortedLowersMarkersAndKeepsThemForEmptyGroups)
{
    bxSortedPool pool("A, B, C", 100);
    Keyed* first = Make("a", "x", "1");
    pool.InsertSorted(first, true, false, false);
    pool.InsertSorted(Make("b", "y", "1"), true, false, false);
    pool.InsertSorted(Make("c", "z", "1"), true, false, false);
    std::vector<int> before;
    for (bxMarker* marker : pool.m_Markers)
        before.push_back(marker->m_Position);

    pool.RemoveSorted(first);

    EXPECT_EQ(Labels(pool), (Texts{"by1", "cz1"}));
    ASSERT_EQ(KeysOf(pool.m_Markers), (Texts{"a", "b", "c"}));
    int i = 0;
    for (bxMarker* marker : pool.m_Markers)
    {
        // After the first object goes, every marker and child position is lower by at least one,
        // and the marker for the emptied group a stays.
        EXPECT_LE(marker->m_Position, before[i++] - 1) << marker->m_KeyValue;
        for (bxMarker* child : *marker->m_Markers)
            EXPECT_LE(child->m_Position, before[i - 1] - 1) << child->m_KeyValue;
    }
    // A later member of the emptied group still finds its place.
    pool.InsertSorted(Make("a", "x", "0"), true, false, false);
    EXPECT_EQ(Labels(pool), (Texts{"ax0", "by1", "cz1"}));
}

TEST_F(SortedPoolTest, RemoveSortedTakesEveryOccurrenceWithNotifications)
{
    bxSortedPool pool("A", 100);
    PoolEventRecorder recorder;
    Keyed* twice = Make("m");
    pool.InsertSorted(Make("a"), false, false, false);
    pool.InsertSorted(twice, false, false, false);
    pool.InsertSorted(twice, false, false, false);
    pool.InsertSorted(Make("z"), false, false, false);
    pool.AddReference(&recorder);

    pool.RemoveSorted(twice);

    EXPECT_EQ(Labels(pool), (Texts{"a", "z"}));
    // One removal notice for each of the two occurrences.
    EXPECT_EQ(recorder.PoolCodes(),
              (std::vector<int>{bxPOOL_OBJECT_REMOVED, bxPOOL_OBJECT_REMOVED}));
    pool.RemoveReference(&recorder);
}

TEST_F(SortedPoolTest, InsertionsNotifyWithCodeMinusOne)
{
    bxSortedPool pool("A", 100);
    PoolEventRecorder recorder;
    pool.AddReference(&recorder);

    pool.InsertSorted(Make("a"), false, false, false); // new group, silent
    pool.InsertSorted(Make("b"), true, false, false);  // new group
    pool.InsertSorted(Make("a"), false, false, false); // joins a group: always told

    EXPECT_EQ(recorder.events,
              (std::vector<PoolEventRecorder::Event>{{bxEVT_POOL_CHANGED, -1, nullptr, &pool},
                                                     {bxEVT_POOL_CHANGED, -1, nullptr, &pool}}));
    pool.RemoveReference(&recorder);
}

TEST_F(SortedPoolTest, NeighboursWrapAtTheEnds)
{
    bxSortedPool pool("A", 100);
    Keyed* a = Make("a");
    Keyed* b = Make("b");
    Keyed* c = Make("c");
    Keyed* outside = Make("x");
    EXPECT_EQ(pool.GetObjectBefore(a, true), nullptr) << "empty";
    for (Keyed* k : {c, a, b})
        pool.InsertSorted(k, false, false, false);

    EXPECT_EQ(pool.GetObjectBefore(b, false), a);
    EXPECT_EQ(pool.GetObjectBefore(a, false), nullptr);
    // With wrapping, the object before the first one is the last, and an object not in the pool
    // also gets the last.
    EXPECT_EQ(pool.GetObjectBefore(a, true), c);
    EXPECT_EQ(pool.GetObjectBefore(outside, true), c);
    EXPECT_EQ(pool.GetObjectAfter(b, false), c);
    EXPECT_EQ(pool.GetObjectAfter(c, false), nullptr);
    EXPECT_EQ(pool.GetObjectAfter(c, true), a);
    // For an object not in the pool, the next object is nullptr even with wrapping.
    EXPECT_EQ(pool.GetObjectAfter(outside, true), nullptr);
}

TEST_F(SortedPoolTest, RemoveAllDeletesTheMarkers)
{
    bxSortedPool pool("A, B, C", 100);
    pool.InsertSorted(Make("a", "b", "c"), false, false, false);
    pool.InsertSorted(Make("d", "e", "f"), false, false, true);

    pool.RemoveAll(false, false, false);

    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_TRUE(pool.m_Markers.IsEmpty());
    // RemoveAll also clears the markers, so the reinserted keys start a new group again.
    EXPECT_TRUE(pool.InsertSorted(Make("a", "b", "c"), false, false, false)) << "a new group";
}

TEST_F(SortedPoolTest, PlainPoolOperationsDoNotConfuseLaterInsertions)
{
    bxSortedPool pool("A", 100);
    pool.InsertSorted(Make("b"), false, false, false);
    pool.PushFront(Make("z"), false, true); // out of order, as the plain pool allows
    pool.PushBack(Make("y"), false, true);
    pool.PopFront();

    pool.InsertSorted(Make("c"), false, false, false);
    pool.InsertSorted(Make("a"), false, false, false);

    // PopFront took z. y, pushed to the back out of order, stays last, while c and a still land
    // around b.
    EXPECT_EQ(Labels(pool), (Texts{"a", "b", "c", "y"}));
}

TEST_F(SortedPoolTest, AKeyAddedLaterCountsForTheObjectsAlreadyIn)
{
    bxSortedPool pool("A", 100);
    pool.InsertSorted(Make("x", "2"), false, false, false);
    pool.AddSortProperty("B", -1);
    pool.InsertSorted(Make("x", "1"), false, false, false);
    // x1 comes before x2, so the new key B also counts for the object inserted before it was
    // added.
    EXPECT_EQ(Labels(pool), (Texts{"x1", "x2"}));
}

TEST_F(SortedPoolTest, WithoutKeysObjectsAreAppended)
{
    bxSortedPool pool(100);
    EXPECT_FALSE(pool.InsertSorted(Make("b"), false, false, false));
    EXPECT_FALSE(pool.InsertSorted(Make("a"), false, false, false));
    // Without keys the objects keep insertion order, and every insertion returns false.
    EXPECT_EQ(Labels(pool), (Texts{"b", "a"}));
}

TEST_F(SortedPoolTest, AnObjectWithoutAKeyPropertyCountsAsEqualOnIt)
{
    bxSortedPool pool("A, Missing", 100);
    pool.InsertSorted(Make("b", "", "", "b1"), false, false, false);
    pool.InsertSorted(Make("a"), false, false, false);
    pool.InsertSorted(Make("b", "", "", "b2"), false, false, false);
    // Keyed has no Missing property, so objects tie on it and b1 stays before b2.
    EXPECT_EQ(Labels(pool), (Texts{"a", "b1", "b2"}));
}

TEST_F(SortedPoolTest, RaisingAndLoweringReachEveryLevel)
{
    bxSortedPool pool("A, B, C", 100);
    pool.InsertSorted(Make("a", "a", "a"), false, false, false);
    pool.InsertSorted(Make("b", "b", "b"), false, false, false);
    bxMarker* second = pool.m_Markers.Item(1)->GetData();
    ASSERT_EQ(second->m_Position, 1);

    // Raising from 1 moves the marker at position 1 and its child from 1 to 2, while the marker at
    // 0 stays.
    pool.RaiseMarkersInListAfter(1, &pool.m_Markers);
    EXPECT_EQ(second->m_Position, 2);
    EXPECT_EQ(second->m_Markers->GetFirst()->GetData()->m_Position, 2);
    EXPECT_EQ(pool.m_Markers.GetFirst()->GetData()->m_Position, 0);
    // Lowering from 0 also moves the marker at exactly 0, which goes to -1, and brings the second
    // one back to 1.
    pool.LowerMarkersInListAfter(0, &pool.m_Markers);
    EXPECT_EQ(second->m_Position, 1);
    EXPECT_EQ(pool.m_Markers.GetFirst()->GetData()->m_Position, -1);
}
} // namespace
