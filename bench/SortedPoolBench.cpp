// Inserting into a sorted pool (keys Type, Name) in random order and in key
// order with the append hint, at two sizes: n log n growth. The floors: a
// stable sort of the same objects by the same comparison, each object's key
// texts read once (what sorting them costs at least), and PushBack, the
// plain append the hinted ordered case should come close to.
#include "BenchFixture.h"
#include "bxSortHelper.h"
#include "bxSortedPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
const wxString kKeys = "Type, Name";

// The sorted pool's order of two objects: the first key that differs decides.
bool ComesBefore(bxObjectWithProperties* a, bxObjectWithProperties* b)
{
    for (const char* key : {"Type", "Name"})
    {
        const int order =
            bxSortHelper::AComesBeforeB(a->FindPropertyByName(key)->GetValueString(nullptr),
                                        b->FindPropertyByName(key)->GetValueString(nullptr));
        if (order != 0)
            return order > 0;
    }
    return false;
}

std::vector<bxObjectWithProperties*> Pointers(std::vector<std::unique_ptr<BenchFixture>>& rig)
{
    std::vector<bxObjectWithProperties*> objects;
    for (auto& object : rig)
        objects.push_back(object.get());
    return objects;
}

void BM_StableSortFloor(benchmark::State& state)
{
    struct Keyed
    {
        bxObjectWithProperties* object;
        wxString type, name;
    };
    auto rig = MakeRig(static_cast<std::size_t>(state.range(0)));
    const auto shuffled = Pointers(rig);
    for (auto _ : state)
    {
        std::vector<Keyed> keyed;
        keyed.reserve(shuffled.size());
        for (bxObjectWithProperties* object : shuffled)
            keyed.push_back({object, object->FindPropertyByName("Type")->GetValueString(nullptr),
                             object->FindPropertyByName("Name")->GetValueString(nullptr)});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b)
                         {
                             const int order = bxSortHelper::AComesBeforeB(a.type, b.type);
                             return order != 0 ? order > 0
                                               : bxSortHelper::AComesBeforeB(a.name, b.name) > 0;
                         });
        benchmark::DoNotOptimize(keyed.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_InsertSortedRandomOrder(benchmark::State& state)
{
    auto rig = MakeRig(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        bxSortedPool pool(kKeys, static_cast<int>(rig.size()));
        for (auto& object : rig)
            pool.InsertSorted(object.get(), true, false, false);
    }
    state.SetComplexityN(state.range(0));
}

void BM_PushBackFloor(benchmark::State& state)
{
    auto rig = MakeRig(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        bxPool pool(static_cast<int>(rig.size()));
        for (auto& object : rig)
            pool.PushBack(object.get(), true, true);
    }
    state.SetComplexityN(state.range(0));
}

void BM_InsertSortedKeyOrderWithHint(benchmark::State& state)
{
    auto rig = MakeRig(static_cast<std::size_t>(state.range(0)));
    std::stable_sort(rig.begin(), rig.end(),
                     [](const auto& a, const auto& b) { return ComesBefore(a.get(), b.get()); });
    for (auto _ : state)
    {
        bxSortedPool pool(kKeys, static_cast<int>(rig.size()));
        for (auto& object : rig)
            pool.InsertSorted(object.get(), true, false, true);
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_StableSortFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSortedRandomOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushBackFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSortedKeyOrderWithHint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
