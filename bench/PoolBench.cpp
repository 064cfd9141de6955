// What pools cost as they grow, beside a floor of the bare structures the
// same work needs (the toolkit's list and a hash set):
// - filling a pool without duplicates, asking HasObject of every object and
//   removing every object: linear growth (10x the objects, about 10x time
//   once the pool no longer fits the processor's cache);
// - setting a unique integer in a pool: linear in the pool (one walk), not
//   quadratic; its floor is one hand-written walk collecting the taken
//   values and a search for a free one.
#include "BenchFixture.h"
#include "bxPool.h"

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <unordered_set>

namespace
{
// Objects without properties: a pool never looks into them, and a million
// fixtures with properties would not fit the machine.
std::vector<std::unique_ptr<bxObjectWithProperties>> BareObjects(std::size_t count)
{
    std::vector<std::unique_ptr<bxObjectWithProperties>> objects;
    objects.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        objects.push_back(std::make_unique<bxObjectWithProperties>());
    return objects;
}

void BM_PoolFillHasRemoveFloor(benchmark::State& state)
{
    const auto rig = BareObjects(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        bxObjectWithPropertiesPool list;
        std::unordered_map<bxObjectWithProperties*, bxObjectWithPropertiesPool::Node*> index;
        for (auto& object : rig)
            if (index.find(object.get()) == index.end())
                index.emplace(object.get(), list.Append(object.get()));
        std::size_t found = 0;
        for (auto& object : rig)
            found += index.count(object.get());
        for (auto it = rig.rbegin(); it != rig.rend(); ++it)
        {
            const auto entry = index.find(it->get());
            list.DeleteNode(entry->second);
            index.erase(entry);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

void BM_PoolFillHasRemove(benchmark::State& state)
{
    const auto rig = BareObjects(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        bxPool pool(static_cast<int>(rig.size()));
        for (auto& object : rig)
            pool.PushBack(object.get(), true, false);
        std::size_t found = 0;
        for (auto& object : rig)
            found += pool.HasObject(object.get());
        // From the back: the front would favour a list walk.
        for (auto it = rig.rbegin(); it != rig.rend(); ++it)
            pool.Remove(it->get(), true, false, false);
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

struct UniqueRig
{
    explicit UniqueRig(std::size_t count) : objects(MakeRig(count)), pool(static_cast<int>(count))
    {
        unsigned int address = 0;
        for (auto& object : objects)
        {
            object->m_Address.SetMinAndMax(0, 4000000);
            object->m_Address.m_Value = address++;
            object->m_Address.m_Flags |= bxPROPERTY_UNIQUE;
            object->m_Address.SetPool(&pool);
            pool.PushBack(object.get(), false, true);
        }
    }
    std::vector<std::unique_ptr<BenchFixture>> objects;
    bxPool pool;
};

void BM_UniqueSetValueFloor(benchmark::State& state)
{
    UniqueRig rig(static_cast<std::size_t>(state.range(0)));
    BenchFixture* subject = rig.objects.back().get();
    subject->m_Address.m_Value = 0;
    unsigned int value = 0;
    for (auto _ : state)
    {
        // Every value below the pool's size is taken: the search walks on
        // to the first free one, as the library's must.
        std::unordered_set<std::uint32_t> taken;
        for (bxObjectWithProperties* object : *rig.pool.GetPool())
            if (object != subject)
                taken.insert(static_cast<BenchFixture*>(object)->m_Address.m_Value);
        value = 0;
        while (taken.count(value))
            ++value;
        subject->m_Address.m_Value = value;
        subject->m_Address.m_Value = 0;
    }
    state.SetComplexityN(state.range(0));
    benchmark::DoNotOptimize(value);
}

void BM_UniqueSetValue(benchmark::State& state)
{
    UniqueRig rig(static_cast<std::size_t>(state.range(0)));
    BenchFixture* subject = rig.objects.back().get();
    subject->m_Address.m_Value = 0;
    for (auto _ : state)
    {
        subject->m_Address.SetValue(0);
        subject->m_Address.m_Value = 0; // back to a taken value for the next round
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

// 10,000 objects keep the pool in the processor's second-level cache, 100,000
// and more do not: growth is linear from one side of that line on.
BENCHMARK(BM_PoolFillHasRemoveFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolFillHasRemove)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueSetValueFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UniqueSetValue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
