// Filtering a pool as a user types: the library's filter against the floor,
// a hand-written loop over the same objects doing the same work (read the
// two column texts, lower-case and search one, read the other as a number,
// append the passing objects to a list). Goal: at most 1.5x the floor, and
// refiltering after one more typed character no slower than filtering.
#include "BenchFixture.h"
#include "bxPool.h"
#include "bxVariantConversion.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr std::size_t kObjects = 100000;
const wxString kFilter = "Type=spo, PatchUniverse>31";

PooledRig& TheRig()
{
    static PooledRig rig(kObjects);
    return rig;
}

void BM_FilterFloor(benchmark::State& state)
{
    PooledRig& rig = TheRig();
    bxObjectWithPropertiesPool passed;
    for (auto _ : state)
    {
        passed.Clear();
        for (bxObjectWithProperties* object : *rig.pool.GetPool())
        {
            wxString type = object->GetPropertyColumnStringByName("Type");
            if (type.Lower().Find("spo") == wxNOT_FOUND)
                continue;
            double universe = 0;
            if (bxTextToNumber(object->GetPropertyColumnStringByName("PatchUniverse"), &universe) &&
                universe > 31)
                passed.Append(object);
        }
        benchmark::DoNotOptimize(passed.GetCount());
    }
    state.counters["passed"] = static_cast<double>(passed.GetCount());
}

void BM_Filter(benchmark::State& state)
{
    PooledRig& rig = TheRig();
    std::size_t passed = 0;
    for (auto _ : state)
        passed = rig.pool.GetFilteredPool(kFilter)->GetCount();
    state.counters["passed"] = static_cast<double>(passed);
}

// The user types one more character: "Type=spo" becomes "Type=spot".
void BM_RefilterAfterOneMoreCharacter(benchmark::State& state)
{
    PooledRig& rig = TheRig();
    std::size_t passed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.pool.GetFilteredPool(kFilter);
        state.ResumeTiming();
        passed = rig.pool.GetFilteredPool("Type=spot, PatchUniverse>31")->GetCount();
    }
    state.counters["passed"] = static_cast<double>(passed);
}
} // namespace

BENCHMARK(BM_FilterFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefilterAfterOneMoreCharacter)->Unit(benchmark::kMillisecond);
