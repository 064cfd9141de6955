#pragma once

#include "bxObjectWithProperties.h"

#include <wx/list.h>

// The list type that pools, filters, filter controls, the property grid and
// the XML writer of object lists pass around: the toolkit's typed intrusive
// list of bxObjectWithProperties*, in insertion order; the same object may
// stand in it more than once.
//
// Ownership: a list never owns its objects unless its owner turns on
// DeleteContents, and no list of the library does. Whoever hands out a list
// says how long it stays valid (see bxPool and bxFilter); a list filled for
// a caller holds plain pointers that go stale when their objects are
// deleted.
WX_DECLARE_LIST(bxObjectWithProperties, bxObjectWithPropertiesPool);
