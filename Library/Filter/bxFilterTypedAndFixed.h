#pragma once

#include "bxFilter.h"

#include <wx/string.h>

// The filtering of the filter entry controls: the text the user typed, then
// the program's fixed filter as a pass of its own. Joining the two into one
// filter text would let the typed text reach into the fixed one ("x+\"
// escapes the joining comma and makes the fixed filter one more alternative
// of the typed block); as a separate pass nothing typed can widen what the
// fixed filter lets through.
//
// `filter` reads the typed text over its source list; the fixed text is read
// with the same aliases. An empty text lets every object through.

// Refills the filter's own list (bxFilter::GetObjectPool) and returns it.
bxObjectWithPropertiesPool* bxFilterTypedAndFixed(bxFilter& filter, const wxString& typed,
                                                  const wxString& fixed);
// Into the caller's list, as bxFilter::GetObjectPool(pool, text): not emptied
// first; what it held is tested too.
void bxFilterTypedAndFixed(bxFilter& filter, bxObjectWithPropertiesPool* pool,
                           const wxString& typed, const wxString& fixed);
