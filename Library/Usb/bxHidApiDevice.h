#pragma once

#include "bxHidDevice.h"

#include <hidapi.h>

// A device opened with hidapi (hidraw back end). Owns the hid_device and
// closes it when destroyed. hidapi already frames feature reports with the
// report id in byte 0, so the calls pass straight through.
class bxHidApiDevice : public bxHidDevice
{
public:
    // Takes ownership of device, which must not be null.
    bxHidApiDevice(std::string node, hid_device* device);
    ~bxHidApiDevice() override;

    int SendFeatureReport(const unsigned char* data, std::size_t length) override;
    int GetFeatureReport(unsigned char* data, std::size_t length) override;

private:
    hid_device* m_Handle;
};
