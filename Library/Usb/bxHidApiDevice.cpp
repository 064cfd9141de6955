#include "bxHidApiDevice.h"

#include <cerrno>
#include <utility>

bxHidApiDevice::bxHidApiDevice(std::string node, hid_device* device)
    : bxHidDevice(std::move(node)), m_Handle(device)
{
}

bxHidApiDevice::~bxHidApiDevice()
{
    hid_close(m_Handle);
}

// hidapi's hidraw back end fails with the ioctl's errno still set; it is
// taken at once, before anything else can change it.
int bxHidApiDevice::SendFeatureReport(const unsigned char* data, std::size_t length)
{
    const int sent = hid_send_feature_report(m_Handle, data, length);
    m_LastError = sent < 0 ? errno : 0;
    return sent;
}

int bxHidApiDevice::GetFeatureReport(unsigned char* data, std::size_t length)
{
    const int received = hid_get_feature_report(m_Handle, data, length);
    m_LastError = received < 0 ? errno : 0;
    return received;
}
