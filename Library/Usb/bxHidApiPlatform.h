#pragma once

#include "bxHidPlatform.h"

#include <libudev.h>
#include <wx/event.h>
#include <wx/evtloopsrc.h>

#include <memory>
#include <set>
#include <string>

// The HID layer of Linux: hidapi (hidraw back end) opens the devices, and a
// libudev monitor watches the hidraw subsystem, since no released hidapi has
// hotplug notices.
//
// The watch enumerates the hidraw devices once and then follows the monitor.
// The monitor listens to udev's events rather than the kernel's: udev sends
// them after its rules ran, so a node announced here already has the
// permissions the rules give it, which a polling enumeration would race.
//
// The monitor's descriptor is added with wxEventLoopBase::AddSourceForFD.
// Under wxGTK that source is a watch on GLib's default main context, which
// every wxEventLoop runs (the main loop, a modal dialog's loop, a loop started
// after the first Open), so it neither needs an active loop at set-up nor has
// to move when the active loop changes. It needs the application object,
// whose GUI traits supply the GTK source manager: without one the watch is
// not set up and the next Open tries again. The devices found by the first
// enumeration are announced through CallAfter, in the first turn of whichever
// loop runs next.
class bxHidApiPlatform : public bxHidPlatform, public wxEventLoopSourceHandler
{
public:
    bxHidApiPlatform();
    ~bxHidApiPlatform() override;

    // Debian's hidapi 0.13.1 frees the device and then writes an error into
    // it when hid_open_path fails at the report-descriptor size ioctl. Open
    // therefore only takes nodes the watch has just announced, and first
    // opens the node itself and asks for that size: a node that fails either
    // step is reported without calling hid_open_path.
    std::unique_ptr<bxHidDevice> Open(const std::string& node, wxString& reason) override;

    void OnReadWaiting() override;
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

protected:
    bool StartWatch(int vendor, int product) override;

private:
    template <typename T, T* (*Unref)(T*)> struct Unreference
    {
        void operator()(T* handle) const { Unref(handle); }
    };
    using UdevPtr = std::unique_ptr<udev, Unreference<udev, udev_unref>>;
    using MonitorPtr = std::unique_ptr<udev_monitor, Unreference<udev_monitor, udev_monitor_unref>>;
    using EnumeratePtr =
        std::unique_ptr<udev_enumerate, Unreference<udev_enumerate, udev_enumerate_unref>>;
    using DevicePtr = std::unique_ptr<udev_device, Unreference<udev_device, udev_device_unref>>;

    // Whether a hidraw device belongs to a HID device of the watched ids.
    bool Matches(udev_device* device) const;
    void EnumeratePresent();
    void AnnounceStartupDevices();

    int m_Vendor = 0;
    int m_Product = 0;
    UdevPtr m_Udev;
    MonitorPtr m_Monitor;
    // Declared after m_Monitor: the source is removed before the monitor
    // closes its descriptor.
    std::unique_ptr<wxEventLoopSource> m_Source;
    // Nodes of matching devices that are attached; a removal is announced only
    // for these (a removed node's parent can no longer be read).
    std::set<std::string> m_Present;
    // Nodes found by the first enumeration, announced from the event loop.
    std::set<std::string> m_StartupDevices;
    // Carries the CallAfter of the start-up announcement; destroying it drops
    // that call when the platform goes first.
    wxEvtHandler m_Queue;
};
