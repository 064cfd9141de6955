#include "dxImages.h"

// Each .xpm file declares `static const char* NAME_xpm[]`; the namespace keeps
// those arrays apart from the exported pointers of the same names.
namespace dxXpmData
{
#include "ORVPilvoLogo.xpm"
#include "ORVIcon.xpm"
#include "ORVLogo218.xpm"
#include "PilvoUSBSide.xpm"
#include "PilvoSave.xpm"
#include "PilvoLoad.xpm"
#include "PilvoPort1.xpm"
#include "PilvoPort2.xpm"
#include "PilvoRemote.xpm"
} // namespace dxXpmData

// Addresses of static arrays: constant-initialised, so the pointers are valid
// even for code that runs before main.
const char** const ORVPilvoLogo_xpm = dxXpmData::ORVPilvoLogo_xpm;
const char** const ORVIcon_xpm = dxXpmData::ORVIcon_xpm;
const char** const ORVLogo218_xpm = dxXpmData::ORVLogo218_xpm;
const char** const PilvoUSBSide_xpm = dxXpmData::PilvoUSBSide_xpm;
const char** const PilvoSave_xpm = dxXpmData::PilvoSave_xpm;
const char** const PilvoLoad_xpm = dxXpmData::PilvoLoad_xpm;
const char** const PilvoPort1_xpm = dxXpmData::PilvoPort1_xpm;
const char** const PilvoPort2_xpm = dxXpmData::PilvoPort2_xpm;
const char** const PilvoRemote_xpm = dxXpmData::PilvoRemote_xpm;
