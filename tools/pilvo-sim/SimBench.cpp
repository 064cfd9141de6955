/*
 * Builds the simulated USB HID devices inside a umockdev testbed and moves them between plugged,
 * unplugged and denied states. AddDevice stores a SimDevice and plugs it in if asked. Plug draws
 * fresh hidraw, HID sequence and USB device numbers, attaches a SimHidrawNode ioctl handler to the
 * new /dev node, writes the deny marker and adds the four-device sysfs description. Unplug removes
 * that chain child first. Deny markers are empty files below the testbed root that the preload
 * library checks. Reset walks the devices in index order, unplugging, restoring and replugging
 * each as its starting state asks.
 */
#include "SimBench.h"

#include "SimDenyMarker.h"
#include "SimHex.h"
#include "SimRecord.h"

#include <cstdarg>
#include <glib/gstdio.h>

namespace
{
// A dynamic character major, as the kernel gives hidraw.
constexpr unsigned kHidrawMajor = 241;
constexpr char kHostController[] = "/devices/pci0000:00/0000:00:14.0/usb1";

// The G_GNUC_PRINTF attribute on this declaration lets the compiler check each call's arguments
// against its format string.
std::string Format(const char* format, ...) G_GNUC_PRINTF(1, 2);

// Formats through g_strdup_vprintf, then copies the GLib buffer into a std::string and frees it,
// so callers never handle GLib memory.
std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    gchar* text = g_strdup_vprintf(format, arguments);
    va_end(arguments);
    std::string result(text);
    g_free(text);
    return result;
}

// Takes ownership of a GLib-allocated string and frees it; a null pointer gives an empty string.
std::string TakeString(gchar* text)
{
    std::string result(text ? text : "");
    g_free(text);
    return result;
}
} // namespace

SimBench::SimBench(int vendor, int product)
    : m_Vendor(vendor), m_Product(product), m_Testbed(umockdev_testbed_new())
{
}

std::string SimBench::RootDir() const
{
    return TakeString(umockdev_testbed_get_root_dir(m_Testbed.get()));
}

// The device is stored and gets an empty m_SysPaths entry before plugging, so one index addresses
// both vectors. If the plug fails, the device stays added and DeviceCount still grows; only the
// return value reports the failure.
bool SimBench::AddDevice(std::vector<uint8_t> record, bool plugged, bool denied, std::string& error)
{
    m_Devices.push_back(std::make_unique<SimDevice>(static_cast<int>(m_Devices.size()),
                                                    std::move(record), plugged, denied));
    m_SysPaths.emplace_back();
    return !plugged || Plug(m_Devices.size() - 1, error);
}

// Example: with vendor 0x1234, product 0xABCD, device index 0, sequence 1 and hidraw 0, the port
// is 1, usb ends in "usb1/1-1", interface in "1-1:1.0", hidName is "0003:1234:ABCD.0001" and
// hidraw ends in "0003:1234:ABCD.0001/hidraw/hidraw0".
SimBench::PlugIn SimBench::Place(const SimDevice& device, unsigned hidraw, unsigned sequence) const
{
    // One port of the root hub per device.
    const int port = device.Index() + 1;
    PlugIn place;
    place.usb = Format("%s/1-%d", kHostController, port);
    place.interface = Format("%s/1-%d:1.0", place.usb.c_str(), port);
    place.hidName = Format("0003:%04X:%04X.%04X", m_Vendor, m_Product, sequence);
    place.hid = place.interface + "/" + place.hidName;
    place.hidraw = Format("%s/hidraw/hidraw%u", place.hid.c_str(), hidraw);
    return place;
}

std::string SimBench::Description(const SimDevice& device, const PlugIn& place, unsigned hidraw,
                                  unsigned usbNumber) const
{
    const int port = device.Index() + 1;
    const unsigned serial = SimRecord::SerialNumber(device.Record());
    // The serial comes from the record in decimal and appears as both the serial attribute and
    // HID_UNIQ. PRODUCT uses unpadded lowercase hex, while HID_ID and MODALIAS use eight-digit
    // uppercase hex.
    const std::string product = Format("%x/%x/100", m_Vendor, m_Product);

    // umockdev's text format: P is the sysfs path below /sys, N the node
    // below /dev, E a uevent property, A an attribute, H a binary attribute
    // in hex, L a symbolic link. umockdev adds the devices in the order given
    // and sends each one's "add" uevent at once, so parents come first, as
    // the kernel adds them: a hidraw device announced before its hid parent
    // has no parent to read HID_ID from, and a monitor drops it.
    std::string text;
    text += Format("P: %s\n", place.usb.c_str());
    text += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n";
    text += Format("E: PRODUCT=%s\n", product.c_str());
    text += Format("E: BUSNUM=001\nE: DEVNUM=%03u\n", usbNumber);
    text += Format("A: idVendor=%04x\nA: idProduct=%04x\n", m_Vendor, m_Product);
    text += "A: bcdDevice=0100\nA: product=Pilvo\n";
    text += Format("A: serial=%u\n", serial);
    text += Format("A: busnum=1\nA: devnum=%u\n\n", usbNumber);

    text += Format("P: %s\n", place.interface.c_str());
    text += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=usbhid\n";
    text += "E: INTERFACE=3/0/0\n";
    text += Format("E: PRODUCT=%s\n", product.c_str());
    text += "A: bInterfaceNumber=00\nA: bInterfaceClass=03\n";
    text += "A: bInterfaceSubClass=00\nA: bInterfaceProtocol=00\n\n";

    text += Format("P: %s\n", place.hid.c_str());
    text += "E: SUBSYSTEM=hid\nE: DRIVER=hid-generic\n";
    text += Format("E: HID_ID=0003:%08X:%08X\n", m_Vendor, m_Product);
    text += "E: HID_NAME=Pilvo\n";
    text += Format("E: HID_PHYS=usb-0000:00:14.0-%d/input0\n", port);
    text += Format("E: HID_UNIQ=%u\n", serial);
    text += Format("E: MODALIAS=hid:b0003g0001v%08Xp%08X\n", m_Vendor, m_Product);
    text += "H: report_descriptor=" + SimHex::Encode(SimHidrawNode::ReportDescriptor()) + "\n\n";

    text += Format("P: %s\n", place.hidraw.c_str());
    text += Format("N: hidraw%u\n", hidraw);
    text += Format("E: DEVNAME=/dev/hidraw%u\n", hidraw);
    text += "E: SUBSYSTEM=hidraw\n";
    text += Format("E: MAJOR=%u\nE: MINOR=%u\n", kHidrawMajor, hidraw);
    text += Format("A: dev=%u:%u\n", kHidrawMajor, hidraw);
    // hidapi reads the hid device's uevent through this link.
    text += Format("L: device=../../../%s\n", place.hidName.c_str());
    return text;
}

// On failure the device is left unplugged, with no marker and no node. A handler whose attach
// failed is freed when this returns.
bool SimBench::Plug(size_t index, std::string& error)
{
    SimDevice& device = *m_Devices.at(index);
    if (device.IsPlugged())
    {
        error = "device is plugged in already";
        return false;
    }
    // The counters advance before anything can fail, so a failed plug still uses up its numbers
    // and a number is never handed out twice.
    const unsigned hidraw = m_NextHidraw++;
    const unsigned sequence = m_NextHidSequence++;
    const unsigned usbNumber = m_NextUsbDeviceNumber++;
    const std::string node = Format("/dev/hidraw%u", hidraw);
    const PlugIn place = Place(device, hidraw, sequence);

    // The generation ties this handler to this plug-in. After the next Plug it no longer matches,
    // and SimDevice answers the old handler with ENODEV.
    const unsigned generation = device.Plug();
    auto handler = std::make_unique<SimHidrawNode>(device, generation, m_Vendor, m_Product);
    GError* failure = nullptr;
    if (!umockdev_testbed_attach_ioctl(m_Testbed.get(), node.c_str(), handler->Handler(), &failure))
    {
        error = std::string("cannot attach the ioctl handler: ") + failure->message;
        g_error_free(failure);
        device.Unplug();
        return false;
    }
    // Kept from here on, even if adding the description fails below.
    m_Nodes.push_back(std::move(handler));
    device.SetNode(node);
    // The marker goes in before the description, whose add uevents umockdev sends at once. A
    // program reacting to them therefore finds a denied node already refused.
    WriteMarker(node, device.IsDenied());
    const std::string description = Description(device, place, hidraw, usbNumber);
    if (!umockdev_testbed_add_from_string(m_Testbed.get(), description.c_str(), &failure))
    {
        error = std::string("cannot add the device: ") + failure->message;
        g_error_free(failure);
        device.Unplug();
        WriteMarker(node, false);
        device.SetNode("");
        return false;
    }
    // Stored child first, the order Unplug removes them in.
    m_SysPaths[index] = {"/sys" + place.hidraw, "/sys" + place.hid, "/sys" + place.interface,
                         "/sys" + place.usb};
    return true;
}

bool SimBench::Unplug(size_t index, std::string& error)
{
    SimDevice& device = *m_Devices.at(index);
    if (!device.IsPlugged())
    {
        error = "device is unplugged already";
        return false;
    }
    // Transfers fail from now on, before the node disappears, as when the
    // cable is pulled.
    device.Unplug();
    // The kernel announces the removal child first; umockdev reads each
    // device's properties for its uevent, so the uevent goes before the
    // removal.
    for (const std::string& path : m_SysPaths[index])
    {
        umockdev_testbed_uevent(m_Testbed.get(), path.c_str(), "remove");
        umockdev_testbed_remove_device(m_Testbed.get(), path.c_str());
    }
    m_SysPaths[index].clear();
    // The handler stays in m_Nodes after the marker and node name are cleared.
    WriteMarker(device.Node(), false);
    device.SetNode("");
    return true;
}

// For an unplugged device only the flag changes; Plug writes the marker from it later.
void SimBench::SetDenied(size_t index, bool denied)
{
    SimDevice& device = *m_Devices.at(index);
    device.SetDenied(denied);
    if (device.IsPlugged())
        WriteMarker(device.Node(), denied);
}

// Stops at the first failure, leaving later devices as they were. The counters are not rewound, so
// replugged devices get new numbers.
bool SimBench::Reset(std::string& error)
{
    for (size_t index = 0; index < m_Devices.size(); ++index)
    {
        SimDevice& device = *m_Devices[index];
        if (device.IsPlugged() && !Unplug(index, error))
            return false;
        device.Reset();
        device.SetDenied(device.StartsDenied());
        if (device.StartsPlugged() && !Plug(index, error))
            return false;
    }
    return true;
}

void SimBench::BlockUevents() const
{
    // Nothing shown removes this marker. Write errors are ignored, because no GError is passed.
    g_file_set_contents((RootDir() + "/" + kSimNoUeventsMarker).c_str(), "", 0, nullptr);
}

std::string SimBench::MarkerPath(const std::string& node) const
{
    // Example: node "/dev/hidraw0" gives "<root>/pilvo-sim-denied/dev/hidraw0". This is the path
    // the preload library builds from the testbed root, the denied directory and the opened path.
    return RootDir() + "/" + kSimDeniedDir + node;
}

// The unlink result is ignored, so clearing an absent marker is harmless. The parent directory is
// created first, since its dev subdirectory may not exist yet.
void SimBench::WriteMarker(const std::string& node, bool denied) const
{
    const std::string marker = MarkerPath(node);
    if (!denied)
    {
        g_unlink(marker.c_str());
        return;
    }
    gchar* directory = g_path_get_dirname(marker.c_str());
    g_mkdir_with_parents(directory, 0755);
    g_free(directory);
    g_file_set_contents(marker.c_str(), "", 0, nullptr);
}
