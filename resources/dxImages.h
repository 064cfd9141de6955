#pragma once

#include <cstddef>

// The wizard's pictures, compiled into the program as XPM data: each name
// points at the image's array of text lines, which wxBitmap, wxIcon and
// wxImage take as they are. The data is static and lives as long as the
// program; it is never written. The drawings (NAME.svg) and the script that
// regenerates NAME.xpm from them (render-artwork) sit beside this header.
//
// The page pictures are drawn on the page colour (30, 30, 30) and are opaque;
// the two 32 x 32 icons have a transparent background.
//
// The type is `const char**` rather than `const char* const*` because the port
// page takes its picture in that form.

extern const char** const ORVPilvoLogo_xpm; // 32 x 32, the frame's icon
extern const char** const ORVIcon_xpm;      // 32 x 32, the maker's icon
extern const char** const ORVLogo218_xpm;   // 218 x 218, the maker's logo
extern const char** const PilvoUSBSide_xpm; // 200 x 159, detect page: the USB side
extern const char** const PilvoSave_xpm;    // 200 x 198, save page: device to file
extern const char** const PilvoLoad_xpm;    // 200 x 198, load page: file to device
extern const char** const PilvoPort1_xpm;   // 200 x 125, port 1 page: port 1 picked out
extern const char** const PilvoPort2_xpm;   // 200 x 125, port 2 page: port 2 picked out
extern const char** const PilvoRemote_xpm;  // 200 x 274, remote page: browser and device

// The detect page's picture as PNG bytes, the same pixels as PilvoUSBSide_xpm:
// the page shows while the window first opens, and PNG decodes much faster.
extern const unsigned char PilvoUSBSide_png[];
extern const std::size_t PilvoUSBSide_png_size;
