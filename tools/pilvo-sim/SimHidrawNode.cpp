/*
 * Serves the hidraw ioctls that umockdev passes to one node's handler: the report descriptor and
 * its size, the device info, and feature reads and writes, which go to the SimDevice for this
 * node's generation. OnIoctl is the signal callback. It gets a Reply from Answer, which checks the
 * generation first and then dispatches on the request number, and it completes the client with
 * that reply. Each helper resolves the client's argument memory for the bytes it needs, fails with
 * EFAULT when that cannot be done, and writes its results through Store.
 */
#include "SimHidrawNode.h"

#include "SimDevice.h"

#include <cerrno>
#include <cstring>
#include <linux/hidraw.h>
#include <linux/input.h>
#include <sys/ioctl.h>

namespace
{
// The kernel's feature-report ioctls carry their buffer length in the request
// number: HIDIOCSFEATURE(len) and HIDIOCGFEATURE(len).
constexpr unsigned kSetFeatureNumber = 0x06;
constexpr unsigned kGetFeatureNumber = 0x07;

// The argument memory lives in the client; umockdev copies the resolved part
// in and writes it back when the ioctl completes.
SimGObjectPtr<UMockdevIoctlData> Resolve(UMockdevIoctlData* argument, size_t length)
{
    // A resolve failure is reported through `error`, and it is only freed here; callers go by the
    // returned pointer alone.
    GError* error = nullptr;
    SimGObjectPtr<UMockdevIoctlData> data(umockdev_ioctl_data_resolve(argument, 0, length, &error));
    if (error)
        g_error_free(error);
    return data;
}

void Store(UMockdevIoctlData* data, size_t offset, const void* bytes, size_t length)
{
    umockdev_ioctl_data_update(data, offset, static_cast<guint8*>(const_cast<void*>(bytes)),
                               static_cast<gint>(length));
}
} // namespace

SimHidrawNode::SimHidrawNode(SimDevice& device, unsigned generation, int vendor, int product)
    : m_Device(device), m_Generation(generation), m_Vendor(vendor), m_Product(product),
      m_Handler(umockdev_ioctl_base_new())
{
    // The handler receives `this` as user data, so the node must stay at its address while it is
    // connected; the destructor disconnects it first.
    m_Connection = g_signal_connect(m_Handler.get(), "handle-ioctl", G_CALLBACK(OnIoctl), this);
}

SimHidrawNode::~SimHidrawNode()
{
    g_signal_handler_disconnect(m_Handler.get(), m_Connection);
}

const std::vector<uint8_t>& SimHidrawNode::ReportDescriptor()
{
    static const std::vector<uint8_t> descriptor = {
        0x06, 0x00, 0xff, // Usage Page (vendor defined 0xFF00)
        0x09, 0x01,       // Usage (1)
        0xa1, 0x01,       // Collection (Application)
        0x09, 0x02,       //   Usage (2)
        0x15, 0x00,       //   Logical Minimum (0)
        0x26, 0xff, 0x00, //   Logical Maximum (255)
        0x75, 0x08,       //   Report Size (8)
        0x95, 0x40,       //   Report Count (64)
        0xb1, 0x02,       //   Feature (Data, Variable, Absolute)
        0xc0,             // End Collection
    };
    return descriptor;
}

gboolean SimHidrawNode::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self)
{
    // Returning TRUE marks the request as handled here; the reply's result and errno become the
    // client's ioctl outcome.
    const Reply reply = static_cast<SimHidrawNode*>(self)->Answer(client);
    umockdev_ioctl_client_complete(client, reply.result, reply.error);
    return TRUE;
}

SimHidrawNode::Reply SimHidrawNode::Answer(UMockdevIoctlClient* client)
{
    // Like the kernel's hidraw driver, a node whose device is gone answers
    // every request with ENODEV.
    if (!m_Device.IsAttached(m_Generation))
        return {-1, ENODEV};

    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* argument = umockdev_ioctl_client_get_arg(client);
    if (request == HIDIOCGRDESCSIZE)
        return DescriptorSize(argument);
    if (request == HIDIOCGRDESC)
        return Descriptor(argument);
    if (request == HIDIOCGRAWINFO)
        return RawInfo(argument);
    // Feature requests carry the buffer length in their size bits, so they are matched on type,
    // direction and number, and the size is passed on: HIDIOCGFEATURE(65) means a 65-byte buffer.
    if (_IOC_TYPE(request) == 'H' && _IOC_DIR(request) == (_IOC_READ | _IOC_WRITE))
    {
        if (_IOC_NR(request) == kSetFeatureNumber)
            return SetFeature(argument, _IOC_SIZE(request));
        if (_IOC_NR(request) == kGetFeatureNumber)
            return GetFeature(argument, _IOC_SIZE(request));
    }
    // Any other request fails with ENOTTY, as an unsupported ioctl does.
    return {-1, ENOTTY};
}

SimHidrawNode::Reply SimHidrawNode::DescriptorSize(UMockdevIoctlData* argument)
{
    const auto data = Resolve(argument, sizeof(int));
    if (!data)
        return {-1, EFAULT};
    // The descriptor has 21 bytes, so 21 is written back as an int.
    const int size = static_cast<int>(ReportDescriptor().size());
    Store(data.get(), 0, &size, sizeof size);
    return {0, 0};
}

SimHidrawNode::Reply SimHidrawNode::Descriptor(UMockdevIoctlData* argument)
{
    const auto data = Resolve(argument, sizeof(hidraw_report_descriptor));
    if (!data)
        return {-1, EFAULT};
    uint32_t wanted = 0;
    std::memcpy(&wanted, data->data, sizeof wanted);
    // Requests for more than HID_MAX_DESCRIPTOR_SIZE - 1 bytes are refused. Smaller ones get the
    // descriptor cut to length: asking for 10 gives its first 10 bytes, and asking for 4096 gives
    // all 21, written into the struct's value field.
    if (wanted > HID_MAX_DESCRIPTOR_SIZE - 1)
        return {-1, EINVAL};
    const std::vector<uint8_t>& descriptor = ReportDescriptor();
    const size_t length = std::min<size_t>(wanted, descriptor.size());
    Store(data.get(), offsetof(hidraw_report_descriptor, value), descriptor.data(), length);
    return {0, 0};
}

SimHidrawNode::Reply SimHidrawNode::RawInfo(UMockdevIoctlData* argument)
{
    const auto data = Resolve(argument, sizeof(hidraw_devinfo));
    if (!data)
        return {-1, EFAULT};
    hidraw_devinfo info{};
    info.bustype = BUS_USB;
    // The ids are the ones given to the constructor, which come from the command line or its
    // defaults.
    info.vendor = static_cast<__s16>(m_Vendor);
    info.product = static_cast<__s16>(m_Product);
    Store(data.get(), 0, &info, sizeof info);
    return {0, 0};
}

// The buffer starts with the report id; the kernel drops it before the
// control transfer for a device without report ids, and counts it in the
// returned length.
SimHidrawNode::Reply SimHidrawNode::GetFeature(UMockdevIoctlData* argument, size_t length)
{
    if (length < 1)
        return {-1, EINVAL};
    const auto data = Resolve(argument, length);
    if (!data)
        return {-1, EFAULT};
    // The payload leaves out the id byte: a 65-byte buffer gives the device 64 bytes, and a
    // 64-byte answer is returned as 65.
    std::vector<uint8_t> payload(length - 1);
    const SimDevice::Transfer transfer =
        m_Device.GetFeature(m_Generation, data->data[0], payload.data(), payload.size());
    if (transfer.error)
        return {-1, transfer.error};
    // Only the bytes the device delivered are written back, after the id byte; after a shortened
    // read, the rest of the client's buffer keeps its old contents.
    Store(data.get(), 1, payload.data(), static_cast<size_t>(transfer.bytes));
    return {transfer.bytes + 1, 0};
}

SimHidrawNode::Reply SimHidrawNode::SetFeature(UMockdevIoctlData* argument, size_t length)
{
    if (length < 1)
        return {-1, EINVAL};
    const auto data = Resolve(argument, length);
    if (!data)
        return {-1, EFAULT};
    const SimDevice::Transfer transfer =
        m_Device.SetFeature(m_Generation, data->data[0], data->data + 1, length - 1);
    if (transfer.error)
        return {-1, transfer.error};
    // The result counts the id byte, just as GetFeature's does.
    return {transfer.bytes + 1, 0};
}
