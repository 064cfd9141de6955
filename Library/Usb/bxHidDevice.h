#pragma once

#include <cstddef>
#include <string>

// An open HID device, made by bxHidPlatform::Open from a node its watch
// announced. Destroying it closes the device.
//
// Feature reports are framed the way hidapi frames them: byte 0 of the buffer
// is the report id (0 for a device without numbered reports) and the report
// follows it, so a report of N bytes travels in N + 1 bytes and every count
// includes that id byte. bxHidUsb adds and strips the id byte; its callers
// never see it.
class bxHidDevice
{
public:
    explicit bxHidDevice(std::string node);
    virtual ~bxHidDevice();
    bxHidDevice(const bxHidDevice&) = delete;
    bxHidDevice& operator=(const bxHidDevice&) = delete;

    // The node the watch announced (for example "/dev/hidraw3"); a removal
    // notice names the same node.
    const std::string& GetNode() const { return m_Node; }

    // Sends data[1] .. data[length - 1] as the feature report whose id is
    // data[0]. Returns the bytes sent, id byte included, or -1.
    virtual int SendFeatureReport(const unsigned char* data, std::size_t length) = 0;

    // Asks for the feature report whose id is data[0], with room for length
    // bytes. The id stays in data[0] and the report follows it. Returns the
    // bytes received, id byte included, or -1; on -1 data may have been
    // written to.
    virtual int GetFeatureReport(unsigned char* data, std::size_t length) = 0;

    // The errno of the last transfer that returned -1; 0 when the platform
    // gave none.
    int GetLastError() const { return m_LastError; }

protected:
    int m_LastError = 0;

private:
    std::string m_Node;
};
