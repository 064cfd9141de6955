/*
 * Filters by the typed text with the caller's filter, then runs the fixed text as a second pass
 * over that result.
 */
#include "bxFilterTypedAndFixed.h"

namespace
{
void ApplyFixed(const bxFilter& filter, bxObjectWithPropertiesPool* list, const wxString& fixed)
{
    // An empty fixed text leaves the result as it is.
    if (fixed.empty())
        return;
    // Without a source list the pass only takes out what fails.
    bxFilter pass(nullptr);
    // The pass reads names in the fixed text through the same aliases as the typed text.
    pass.m_AliasProperties = filter.m_AliasProperties;
    pass.m_Aliases = filter.m_Aliases;
    pass.Filter(list, fixed);
}
} // namespace

bxObjectWithPropertiesPool* bxFilterTypedAndFixed(bxFilter& filter, const wxString& typed,
                                                  const wxString& fixed)
{
    bxObjectWithPropertiesPool* list = filter.GetObjectPool(typed);
    ApplyFixed(filter, list, fixed);
    return list;
}

void bxFilterTypedAndFixed(bxFilter& filter, bxObjectWithPropertiesPool* pool,
                           const wxString& typed, const wxString& fixed)
{
    if (!pool)
        return;
    filter.GetObjectPool(pool, typed);
    ApplyFixed(filter, pool, fixed);
}
