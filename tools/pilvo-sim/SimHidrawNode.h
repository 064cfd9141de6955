#pragma once

#include "SimGObject.h"

#include <umockdev.h>

#include <cstdint>
#include <vector>

class SimDevice;

// Answers the ioctls of one hidraw node of a simulated device, for the
// generation of the device that the node was created for. It is attached to
// the testbed before the node's devices are added, since the "add" uevent goes
// out as they are added and a program may open the node at once.
//
// umockdev calls the handler on its own worker thread; SimDevice is safe to
// call from there.
class SimHidrawNode
{
public:
    SimHidrawNode(SimDevice& device, unsigned generation, int vendor, int product);
    ~SimHidrawNode();
    SimHidrawNode(const SimHidrawNode&) = delete;
    SimHidrawNode& operator=(const SimHidrawNode&) = delete;

    UMockdevIoctlBase* Handler() const { return m_Handler.get(); }

    // A vendor-defined collection with one 64-byte feature report and no
    // report ids, the layout of the Pilvo's descriptor.
    static const std::vector<uint8_t>& ReportDescriptor();

private:
    struct Reply
    {
        long result;
        int error;
    };

    static gboolean OnIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, gpointer self);
    Reply Answer(UMockdevIoctlClient* client);
    Reply DescriptorSize(UMockdevIoctlData* argument);
    Reply Descriptor(UMockdevIoctlData* argument);
    Reply RawInfo(UMockdevIoctlData* argument);
    Reply GetFeature(UMockdevIoctlData* argument, size_t length);
    Reply SetFeature(UMockdevIoctlData* argument, size_t length);

    SimDevice& m_Device;
    const unsigned m_Generation;
    const int m_Vendor;
    const int m_Product;
    SimGObjectPtr<UMockdevIoctlBase> m_Handler;
    gulong m_Connection = 0;
};
