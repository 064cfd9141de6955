#pragma once

// USB ids of the Pilvo, shared by the device object, the device simulator and
// packaging/70-pilvo.rules (which spells them as lower-case hex, "50c1" and
// "2001"; a test keeps the rule in step with these constants).
//
// The vendor id is the maker's. 0x50C1 is not listed in the public USB id
// database, so a device of another maker is not taken for a Pilvo.
constexpr int bxPILVO_VENDOR_ID = 0x50C1;
constexpr int bxPILVO_PRODUCT_ID = 0x2001;
