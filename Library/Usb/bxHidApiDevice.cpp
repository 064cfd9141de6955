#include "bxHidApiDevice.h"

#include <utility>

bxHidApiDevice::bxHidApiDevice(std::string node, hid_device* device)
    : bxHidDevice(std::move(node)), m_Handle(device)
{
}

bxHidApiDevice::~bxHidApiDevice()
{
    hid_close(m_Handle);
}

int bxHidApiDevice::SendFeatureReport(const unsigned char* data, std::size_t length)
{
    return hid_send_feature_report(m_Handle, data, length);
}

int bxHidApiDevice::GetFeatureReport(unsigned char* data, std::size_t length)
{
    return hid_get_feature_report(m_Handle, data, length);
}
