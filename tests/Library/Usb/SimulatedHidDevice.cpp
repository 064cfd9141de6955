/*
 * Plays one open HID device whose feature transfers record each buffer in the shared node state
 * and answer from it. When a result override is set, it replaces the real count. A negative result
 * sets m_LastError from the node's failure value.
 */
#include "SimulatedHidDevice.h"

#include <algorithm>
#include <utility>

SimulatedHidDevice::SimulatedHidDevice(std::string node, std::shared_ptr<SimulatedHidNode> state)
    : bxHidDevice(std::move(node)), m_State(std::move(state))
{
}

int SimulatedHidDevice::SendFeatureReport(const unsigned char* data, std::size_t length)
{
    m_State->sent.emplace_back(data, data + length);
    const int sent = m_State->writeResult.value_or(static_cast<int>(length));
    m_LastError = sent < 0 ? m_State->failure : 0;
    return sent;
}

int SimulatedHidDevice::GetFeatureReport(unsigned char* data, std::size_t length)
{
    m_State->requested.emplace_back(data, data + length);
    if (m_State->readResult && *m_State->readResult < 0)
    {
        std::fill_n(data, length, 0xEE);
        m_LastError = m_State->failure;
        return *m_State->readResult;
    }
    // Byte 0 keeps the report id the caller put there, and at most length - 1 report bytes follow
    // it. For example, a 10-byte report read into a 65-byte buffer copies 10 bytes and returns 11.
    const std::size_t count = std::min(m_State->featureReport.size(), length - 1);
    std::copy_n(m_State->featureReport.begin(), count, data + 1);
    return m_State->readResult.value_or(static_cast<int>(count + 1));
}
