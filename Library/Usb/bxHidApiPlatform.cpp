#include "bxHidApiPlatform.h"

#include "bxHidApiDevice.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#ifndef PILVO_UDEV_RULE_PATH
#define PILVO_UDEV_RULE_PATH "/usr/lib/udev/rules.d/70-pilvo.rules"
#endif
#ifndef PILVO_SOURCE_UDEV_RULE_PATH
#define PILVO_SOURCE_UDEV_RULE_PATH "packaging/70-pilvo.rules"
#endif

namespace
{
// A path as one shell word: quoted unless it is made of characters no shell
// reads specially.
wxString ShellWord(const wxString& path)
{
    for (const wxUniChar c : path)
        if (!wxIsalnum(c) && !wxString("/._-+").Contains(c))
        {
            wxString quoted = path;
            quoted.Replace("'", "'\\''");
            return "'" + quoted + "'";
        }
    return path;
}

// What the user types to be allowed to open the Pilvo: the rule as the
// package installs it, udev told to apply it to the node already there.
wxString PermissionHint()
{
    const wxString rule = PILVO_UDEV_RULE_PATH;
    wxString commands;
    if (!wxFileName::FileExists(rule))
    {
        // Not installed: a program run from its build tree names the rule in
        // its source tree by the full path, so that the command works in any
        // folder; otherwise by its place in the sources.
        const wxString source = wxFileName::FileExists(PILVO_SOURCE_UDEV_RULE_PATH)
                                    ? wxString(PILVO_SOURCE_UDEV_RULE_PATH)
                                    : wxString("packaging/70-pilvo.rules");
        commands +=
            wxString::Format("  sudo install -m 644 %s %s\n", ShellWord(source), ShellWord(rule));
    }
    commands += "  sudo udevadm control --reload-rules\n"
                "  sudo udevadm trigger --subsystem-match=hidraw\n";
    return wxString::Format(_("permission denied. The udev rule %s lets you open it; run:"), rule) +
           "\n" + commands + _("then unplug the Pilvo and plug it in again.");
}

wxString DescribeOpenError(int error)
{
    if (error == EACCES || error == EPERM)
        return PermissionHint();
    // The node went between the watch's notice and the open: a quick
    // unplug, or a cable that lost contact.
    if (error == ENOENT || error == ENODEV || error == ENXIO)
        return _("the Pilvo went away while it was being opened");
    return wxString(std::strerror(error));
}
} // namespace

bxHidApiPlatform::bxHidApiPlatform() = default;

bxHidApiPlatform::~bxHidApiPlatform() = default;

bool bxHidApiPlatform::StartWatch(int vendor, int product)
{
    // Any application object serves, a console one too (pilvo-cli): its
    // traits supply the event loop's source manager. wxTheApp would cast it
    // to the GUI application class.
    if (!wxAppConsole::GetInstance())
        return false;
    UdevPtr context(udev_new());
    if (!context)
        return false;
    MonitorPtr monitor(udev_monitor_new_from_netlink(context.get(), "udev"));
    if (!monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor.get()) < 0)
        return false;
    std::unique_ptr<wxEventLoopSource> source(wxEventLoopBase::AddSourceForFD(
        udev_monitor_get_fd(monitor.get()), this, wxEVENT_SOURCE_INPUT));
    if (!source)
        return false;

    m_Vendor = vendor;
    m_Product = product;
    m_Udev = std::move(context);
    m_Monitor = std::move(monitor);
    m_Source = std::move(source);
    // After the monitor is receiving, so that a device arriving now is
    // neither missed nor announced twice (m_Present holds it once).
    EnumeratePresent();
    if (!m_StartupDevices.empty())
        m_Queue.CallAfter([this] { AnnounceStartupDevices(); });
    return true;
}

bool bxHidApiPlatform::Matches(udev_device* device) const
{
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    const char* id = hid ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
    // HID_ID is "bus:vendor:product" in hex, for example "0003:000050C1:00002001".
    unsigned int bus = 0;
    unsigned int vendor = 0;
    unsigned int product = 0;
    if (!id || std::sscanf(id, "%x:%x:%x", &bus, &vendor, &product) != 3)
        return false;
    return (m_Vendor <= 0 || vendor == static_cast<unsigned int>(m_Vendor)) &&
           (m_Product <= 0 || product == static_cast<unsigned int>(m_Product));
}

void bxHidApiPlatform::EnumeratePresent()
{
    EnumeratePtr enumerate(udev_enumerate_new(m_Udev.get()));
    if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "hidraw") < 0 ||
        udev_enumerate_scan_devices(enumerate.get()) < 0)
        return;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
    {
        DevicePtr device(
            udev_device_new_from_syspath(m_Udev.get(), udev_list_entry_get_name(entry)));
        const char* node = device ? udev_device_get_devnode(device.get()) : nullptr;
        if (node && Matches(device.get()) && m_Present.insert(node).second)
            m_StartupDevices.insert(node);
    }
}

void bxHidApiPlatform::AnnounceStartupDevices()
{
    const std::set<std::string> nodes = std::move(m_StartupDevices);
    m_StartupDevices.clear();
    for (const std::string& node : nodes)
    {
        // A device removed before this turn of the loop is no longer present.
        if (m_Present.count(node))
            Attached(node);
    }
}

void bxHidApiPlatform::OnReadWaiting()
{
    // The monitor's socket does not block: take every pending event.
    while (DevicePtr device{udev_monitor_receive_device(m_Monitor.get())})
    {
        const char* action = udev_device_get_action(device.get());
        const char* node = udev_device_get_devnode(device.get());
        if (!action || !node)
            continue;
        if (std::strcmp(action, "add") == 0 && Matches(device.get()) &&
            m_Present.insert(node).second)
            Attached(node);
        else if (std::strcmp(action, "remove") == 0 && m_Present.erase(node))
        {
            m_StartupDevices.erase(node);
            Removed(node);
        }
    }
}

std::unique_ptr<bxHidDevice> bxHidApiPlatform::Open(const std::string& node, wxString& reason)
{
    if (!m_Present.count(node))
    {
        reason = _("not a device of the watch");
        return nullptr;
    }
    const int probe = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (probe < 0)
    {
        reason = DescribeOpenError(errno);
        return nullptr;
    }
    int descriptorSize = 0;
    const bool isHidraw = ::ioctl(probe, HIDIOCGRDESCSIZE, &descriptorSize) >= 0;
    const int error = errno;
    ::close(probe);
    if (!isHidraw)
    {
        reason = error == ENODEV
                     ? DescribeOpenError(error)
                     : wxString::Format(_("no report descriptor: %s"), std::strerror(error));
        return nullptr;
    }

    hid_device* device = hid_open_path(node.c_str());
    if (!device)
    {
        // The node passed the check above, so it changed since: mostly it
        // went away. hidapi's own text is of no help then (it kept its
        // message in the device it freed and says "Success"), so the cause
        // is taken from the node again.
        const int again = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
        if (again < 0)
            reason = DescribeOpenError(errno);
        else
        {
            ::close(again);
            reason = _("hidapi cannot open it");
        }
        return nullptr;
    }
    return std::make_unique<bxHidApiDevice>(node, device);
}
