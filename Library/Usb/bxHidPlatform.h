#pragma once

#include "bxHidDevice.h"

#include <wx/string.h>

#include <memory>
#include <string>

// Notice of the watch: context given to Watch, result code (always 0), the
// platform that sends it, and the device's node.
using bxHidCallback = void (*)(void* context, int result, void* sender, const std::string& device);

// The platform's HID layer under bxHidUsb: a watch for devices by vendor and
// product id whose attach and removal notices arrive on the GUI thread, and
// opening an announced device.
//
// The process has one platform at a time, and the platform owns the one watch
// (the HID manager of the transport). By default it is the hidapi + udev
// platform, made on first use and kept until the process ends, so the watch is
// set up by the first bxHidUsb::Open and lives as long as the process. A test
// installs a fresh platform (a simulated one, or the real one inside a fake
// /sys) for each case, and with it gets a fresh watch.
class bxHidPlatform
{
public:
    bxHidPlatform() = default;
    virtual ~bxHidPlatform();
    bxHidPlatform(const bxHidPlatform&) = delete;
    bxHidPlatform& operator=(const bxHidPlatform&) = delete;

    bool IsWatching() const { return m_Watching; }

    // Sets up the watch for the vendor and product id (0 or less matches
    // every vendor or product), with attach and detach as its notices,
    // carrying context. Returns whether the watch now exists; when it could
    // not be made nothing is kept, and a later call tries again. Devices
    // present at this moment are announced afterwards from the event loop,
    // never during the call.
    bool Watch(int vendor, int product, bxHidCallback attach, bxHidCallback detach, void* context);

    // Opens a device that the watch has just announced. On failure returns
    // null and sets reason to a short text for the user (for example
    // "permission denied ...").
    virtual std::unique_ptr<bxHidDevice> Open(const std::string& node, wxString& reason) = 0;

    // The process's platform; makes the hidapi + udev one when none is
    // installed.
    static bxHidPlatform& Get();
    // Makes platform the process's platform (null: the default is made again
    // on next use) and hands back the one it replaces, which may be null.
    static std::unique_ptr<bxHidPlatform> Install(std::unique_ptr<bxHidPlatform> platform);
    // Stops the notices that carry context: a transport that goes away calls
    // this so that a later notice cannot reach it.
    static void Forget(const void* context);

protected:
    // The platform's own set-up of the watch; false when it failed and left
    // nothing behind.
    virtual bool StartWatch(int vendor, int product) = 0;
    // Called by the platform, on the GUI thread, for a matching device that
    // arrived and for one that went away.
    void Attached(const std::string& node);
    void Removed(const std::string& node);

private:
    bool m_Watching = false;
    bxHidCallback m_Attach = nullptr;
    bxHidCallback m_Detach = nullptr;
    void* m_Context = nullptr;
};
