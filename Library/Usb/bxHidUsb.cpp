#include "bxHidUsb.h"

#include "bxHidPlatform.h"

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace
{
// The cause of a failed transfer as the user should read it.
wxString TransferErrorText(int error)
{
    // hidraw answers ENODEV once the device is gone; the node itself may
    // already be gone too.
    if (error == ENODEV || error == ENOENT || error == ENXIO)
        return _("the Pilvo was unplugged");
    if (error == 0)
        return _("the transfer failed");
    return wxString(std::strerror(error));
}
} // namespace

bxHidUsb::bxHidUsb() = default;

bxHidUsb::~bxHidUsb()
{
    bxHidPlatform::Forget(this);
}

bool bxHidUsb::Open(int vendor, int product)
{
    bxHidPlatform& platform = bxHidPlatform::Get();
    if (platform.IsWatching())
        return HasDevice();
    m_Device.reset();
    platform.Watch(vendor, product, usb_attach_callback, usb_detach_callback, this);
    return false;
}

void bxHidUsb::Close() {}

void bxHidUsb::OnAttach(const std::string& device)
{
    // A second "add" for a node already known changes nothing.
    if (std::find(m_Nodes.begin(), m_Nodes.end(), device) == m_Nodes.end())
        m_Nodes.push_back(device);
    if (!m_Device)
        Take(device);
    Notice();
}

bool bxHidUsb::Take(const std::string& device)
{
    wxString reason;
    std::unique_ptr<bxHidDevice> opened = bxHidPlatform::Get().Open(device, reason);
    if (!opened)
    {
        m_OpenError = wxString::FromUTF8(device) + ": " + reason;
        m_OpenErrorNode = device;
        if (m_ReportOpenErrors)
            std::fprintf(stderr, "Pilvo: cannot open %s\n", m_OpenError.utf8_str().data());
        return false;
    }
    m_Device = std::move(opened);
    ++m_AttachCount;
    m_OpenError.clear();
    m_OpenErrorNode.clear();
    return true;
}

void bxHidUsb::OnDetach(const std::string& device)
{
    m_Nodes.erase(std::remove(m_Nodes.begin(), m_Nodes.end(), device), m_Nodes.end());
    if (!m_OpenErrorNode.empty() && m_OpenErrorNode == device)
    {
        m_OpenError.clear();
        m_OpenErrorNode.clear();
    }
    if (m_Device && m_Device->GetNode() == device)
    {
        m_Device.reset();
        // Another Pilvo still attached is offered in place of the one gone.
        for (const std::string& node : m_Nodes)
            if (Take(node))
                break;
    }
    Notice();
}

std::string bxHidUsb::GetHeldNode() const
{
    return m_Device ? m_Device->GetNode() : std::string();
}

bool bxHidUsb::Select(const std::string& node)
{
    if (m_Device && m_Device->GetNode() == node)
        return true;
    std::unique_ptr<bxHidDevice> held = std::move(m_Device);
    if (!Take(node))
    {
        m_Device = std::move(held);
        return false;
    }
    Notice();
    return true;
}

void bxHidUsb::Notice()
{
    if (m_NoticeHandler)
        m_NoticeHandler();
}

bool bxHidUsb::SetInputBuffers(unsigned long)
{
    return false;
}

bool bxHidUsb::WriteReport(const unsigned char*, unsigned char)
{
    return false;
}

bool bxHidUsb::ReadReport(unsigned char*, unsigned char, unsigned int)
{
    return false;
}

bool bxHidUsb::WriteFeature(const unsigned char* buffer, unsigned char reportId)
{
    if (!m_Device)
    {
        m_TransferError = TransferErrorText(ENODEV);
        return false;
    }
    // hidapi takes the report id as the first byte: the 63 bytes go out as 64,
    // starting with the id.
    std::array<unsigned char, 1 + bxHID_FEATURE_WRITE_SIZE> report;
    report[0] = reportId;
    std::copy_n(buffer, bxHID_FEATURE_WRITE_SIZE, report.begin() + 1);
    const int sent = m_Device->SendFeatureReport(report.data(), report.size());
    if (sent == static_cast<int>(report.size()))
    {
        m_TransferError.clear();
        return true;
    }
    m_TransferError =
        sent < 0 ? TransferErrorText(m_Device->GetLastError())
                 : wxString::Format(_("only %d of %zu bytes were sent"), sent, report.size());
    return false;
}

bool bxHidUsb::ReadFeature(unsigned char* buffer, unsigned char reportId, std::size_t* received)
{
    if (!m_Device)
    {
        m_TransferError = TransferErrorText(ENODEV);
        return false;
    }
    // hidapi returns the report id in byte 0 and counts it: room for 1 + 64
    // bytes, and a count one larger than the report. A count without even the
    // id byte carries no report.
    std::array<unsigned char, 1 + bxHID_FEATURE_READ_SIZE> report{};
    report[0] = reportId;
    const int length = m_Device->GetFeatureReport(report.data(), report.size());
    if (length < 1)
    {
        m_TransferError = length < 0 ? TransferErrorText(m_Device->GetLastError())
                                     : wxString(_("the Pilvo sent an empty report"));
        return false;
    }
    m_TransferError.clear();
    const std::size_t count =
        std::min(static_cast<std::size_t>(length) - 1, bxHID_FEATURE_READ_SIZE);
    std::copy_n(report.begin() + 1, count, buffer);
    if (received)
        *received = count;
    return true;
}

void usb_attach_callback(void* context, int, void*, const std::string& device)
{
    static_cast<bxHidUsb*>(context)->OnAttach(device);
}

void usb_detach_callback(void* context, int, void*, const std::string& device)
{
    static_cast<bxHidUsb*>(context)->OnDetach(device);
}
