/*
 * Keeps one hook table for the program and forwards both pool calls through it, doing nothing for
 * a null pool or unset hook.
 */
#include "bxPoolHooks.h"

bxPoolHooks& bxPoolHooks::Get()
{
    static bxPoolHooks hooks;
    return hooks;
}

std::unordered_set<std::uint32_t> bxTakenValues(bxPool* pool, bxProperty* property)
{
    const bxPoolHooks& hooks = bxPoolHooks::Get();
    // Without a pool or hook the set is empty, so no value counts as taken.
    if (!pool || !hooks.takenValues)
        return {};
    return hooks.takenValues(pool, property);
}

void bxNotePoolLink(bxPool* pool)
{
    const bxPoolHooks& hooks = bxPoolHooks::Get();
    if (pool && hooks.noteLink)
        hooks.noteLink(pool);
}
