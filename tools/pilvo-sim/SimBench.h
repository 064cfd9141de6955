#pragma once

#include "SimDevice.h"
#include "SimGObject.h"
#include "SimHidrawNode.h"

#include <umockdev.h>

#include <memory>
#include <string>
#include <vector>

// The umockdev testbed with the simulated devices in it.
//
// Creating the testbed sets UMOCKDEV_DIR in this process's environment, which
// the programs started afterwards inherit; under umockdev's preload library
// they then see the testbed's /sys and /dev instead of the machine's. This
// process must run under that library too, or the uevents it sends for
// plugging and unplugging reach no one.
//
// Each plug-in creates the chain a USB HID device has in sysfs: usb_device,
// usb_interface, hid and hidraw, with a new hidraw number, a new USB device
// number and a new HID sequence number, as the kernel gives a device plugged
// in again. New numbers also keep a node opened before an unplug apart from
// the node of the next plug-in.
class SimBench
{
public:
    SimBench(int vendor, int product);
    SimBench(const SimBench&) = delete;
    SimBench& operator=(const SimBench&) = delete;

    std::string RootDir() const;

    // False, with a reason, when the device cannot be plugged in.
    bool AddDevice(std::vector<uint8_t> record, bool plugged, bool denied, std::string& error);
    size_t DeviceCount() const { return m_Devices.size(); }
    SimDevice& Device(size_t index) { return *m_Devices.at(index); }

    // False, with a reason, when the device is in that state already or
    // umockdev refuses.
    bool Plug(size_t index, std::string& error);
    bool Unplug(size_t index, std::string& error);
    void SetDenied(size_t index, bool denied);
    // From now on the program cannot open sockets for device events.
    void BlockUevents() const;
    // Every device back to its starting state: record, plugged or not,
    // denied or not, no writes and no pending faults. A device plugged in at
    // the start is plugged in anew, with a new node.
    bool Reset(std::string& error);

private:
    // Where one plug-in of a device lives below /sys.
    struct PlugIn
    {
        std::string usb;
        std::string interface;
        std::string hidName;
        std::string hid;
        std::string hidraw;
    };

    PlugIn Place(const SimDevice& device, unsigned hidraw, unsigned sequence) const;
    std::string Description(const SimDevice& device, const PlugIn& place, unsigned hidraw,
                            unsigned usbNumber) const;
    std::string MarkerPath(const std::string& node) const;
    void WriteMarker(const std::string& node, bool denied) const;

    const int m_Vendor;
    const int m_Product;
    std::vector<std::unique_ptr<SimDevice>> m_Devices;
    // The sysfs paths of each device's current plug-in, child first; empty
    // while unplugged.
    std::vector<std::vector<std::string>> m_SysPaths;
    // Every node's handler stays until the testbed goes: a program may still
    // hold a node of an unplugged device and ask it (it answers ENODEV).
    std::vector<std::unique_ptr<SimHidrawNode>> m_Nodes;
    unsigned m_NextHidraw = 0;
    unsigned m_NextHidSequence = 1;
    unsigned m_NextUsbDeviceNumber = 2;
    // Declared last: the testbed and its worker thread go before the handlers
    // they call.
    SimGObjectPtr<UMockdevTestbed> m_Testbed;
};
