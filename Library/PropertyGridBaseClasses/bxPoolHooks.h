#pragma once

#include <cstdint>
#include <unordered_set>

class bxPool;
class bxProperty;

// What the integer and float properties ask of the pool their m_Pool names.
// Pools live in a layer above the properties (bxPoolLib), which installs
// these hooks whenever a pool is made: a property can only name a pool once
// they are set, and a program without pools does not link that layer.
struct bxPoolHooks
{
    std::unordered_set<std::uint32_t> (*takenValues)(bxPool* pool, bxProperty* property) = nullptr;
    void (*noteLink)(bxPool* pool) = nullptr;

    static bxPoolHooks& Get();
};

// The values that the other objects of `pool` hold for the property named
// like `property`, as 32-bit numbers: what the uniqueness search of the
// integer properties must avoid. One walk over the pool, so that finding a
// free value costs the same as checking one. Objects without such a
// property, and `property` itself, are skipped. An integer property gives
// its value; any other kind gives the leading integer of its text.
std::unordered_set<std::uint32_t> bxTakenValues(bxPool* pool, bxProperty* property);

// Tells `pool` (may be null) that a property now links to it through its
// m_Pool, so that the pool clears such links when it is destroyed; pools no
// property links to skip that walk.
void bxNotePoolLink(bxPool* pool);
