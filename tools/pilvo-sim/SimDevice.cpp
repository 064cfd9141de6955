/*
 * Holds one simulated device's state behind a mutex, because the ioctl handlers run on umockdev's
 * worker thread while commands run on the main loop. GetFeature and SetFeature serve the
 * feature-report transfers. They answer ENODEV when the device is unplugged or the caller's
 * generation is stale, and a stall for an armed fault or a non-zero report ID. The other methods
 * arm one-shot faults, read the counters and restore the starting record. Plug advances the
 * generation, so the handlers of earlier plug-ins stop getting answers.
 */
#include "SimDevice.h"

#include "SimRecord.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
// What a USB HID device answers to a request it refuses: the control
// transfer stalls, which the kernel reports as EPIPE.
constexpr int kStall = EPIPE;
} // namespace

SimDevice::SimDevice(int index, std::vector<uint8_t> record, bool plugged, bool denied)
    : m_Index(index), m_StartRecord(record), m_StartPlugged(plugged), m_StartDenied(denied),
      m_Record(std::move(record)), m_Denied(denied)
{
}

// The record is copied into a zero-filled buffer of kReportSize bytes, so the unused tail reads as
// zeros. At most min(capacity, kReportSize) bytes are returned, cut further by a pending short
// read; a short length of 0 returns zero bytes. Only successful reads count in m_Reads.
SimDevice::Transfer SimDevice::GetFeature(unsigned generation, uint8_t reportId, uint8_t* payload,
                                          size_t capacity)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Plugged || generation != m_Generation)
        return {0, ENODEV};
    // A non-zero report ID also clears a pending transfer fault.
    if (m_FailNext || reportId != 0)
    {
        m_FailNext = false;
        return {0, kStall};
    }
    uint8_t report[kReportSize] = {};
    std::copy(m_Record.begin(), m_Record.end(), report);
    size_t length = std::min(capacity, kReportSize);
    if (m_ShortNext)
    {
        length = std::min(length, m_ShortLength);
        m_ShortNext = false;
    }
    std::memcpy(payload, report, length);
    ++m_Reads;
    return {static_cast<int>(length), 0};
}

SimDevice::Transfer SimDevice::SetFeature(unsigned generation, uint8_t reportId,
                                          const uint8_t* payload, size_t length)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Plugged || generation != m_Generation)
        return {0, ENODEV};
    // A refused write is not recorded in m_Writes and does not change the record.
    if (m_FailNext || m_FailNextWrite || reportId != 0)
    {
        // One failed write is both the next transfer and the next write.
        m_FailNext = false;
        m_FailNextWrite = false;
        return {0, kStall};
    }
    // Every accepted write is recorded whole, even one that then does not change the record.
    m_Writes.emplace_back(payload, payload + length);
    if (m_FailReadBack)
    {
        // The transfer after this one is the program's check of it.
        m_FailReadBack = false;
        m_FailNext = true;
    }
    // A failed store still succeeds as a transfer but leaves the record unchanged. A payload
    // shorter than SimRecord::kSize is recorded but never stored, and bytes past kSize are
    // ignored.
    if (m_FailNextStore)
        m_FailNextStore = false;
    else if (length >= SimRecord::kSize)
        m_Record.assign(payload, payload + SimRecord::kSize);
    return {static_cast<int>(length), 0};
}

bool SimDevice::IsAttached(unsigned generation) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Plugged && generation == m_Generation;
}

// Only Plug advances the generation; Unplug keeps it, so the next plug-in's value differs from
// every earlier one.
unsigned SimDevice::Plug()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Plugged = true;
    return ++m_Generation;
}

void SimDevice::Unplug()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Plugged = false;
}

bool SimDevice::IsPlugged() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Plugged;
}

std::vector<uint8_t> SimDevice::Record() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Record;
}

bool SimDevice::SetRecord(const std::vector<uint8_t>& record)
{
    // The length is checked before locking; a wrong-sized record is refused and the current one
    // stays.
    if (record.size() != SimRecord::kSize)
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record = record;
    return true;
}

std::vector<std::vector<uint8_t>> SimDevice::Writes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Writes;
}

void SimDevice::ClearWrites()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Writes.clear();
}

unsigned SimDevice::Reads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reads;
}

void SimDevice::FailNextTransfer()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailNext = true;
}

void SimDevice::FailNextWrite()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailNextWrite = true;
}

void SimDevice::FailReadBack()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailReadBack = true;
}

void SimDevice::FailNextStore()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FailNextStore = true;
}

bool SimDevice::ShortenNextRead(size_t bytes)
{
    if (bytes > kReportSize)
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ShortNext = true;
    m_ShortLength = bytes;
    return true;
}

void SimDevice::SetDenied(bool denied)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Denied = denied;
}

bool SimDevice::IsDenied() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Denied;
}

void SimDevice::SetNode(const std::string& node)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Node = node;
}

std::string SimDevice::Node() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Node;
}

// The plugged state, generation, node and denied flag are left to SimBench::Reset. m_ShortLength
// is left as it is but is unused while m_ShortNext is false.
void SimDevice::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Record = m_StartRecord;
    m_Writes.clear();
    m_Reads = 0;
    m_FailNext = false;
    m_FailNextWrite = false;
    m_FailReadBack = false;
    m_FailNextStore = false;
    m_ShortNext = false;
}
