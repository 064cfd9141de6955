#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// One simulated Pilvo: its settings record, the reports written to it and the
// faults it has been told to show.
//
// The feature-report calls come from the testbed's ioctl thread, the control
// calls from the main loop, so every member is guarded by m_Mutex.
//
// Each time the device is plugged in it gets a new generation. A node opened
// while the device was plugged in belongs to that generation; after an
// unplug, and still after a later plug, its transfers fail with ENODEV, as a
// hidraw node of a disconnected device does.
class SimDevice
{
public:
    // The device answers feature report 0 with this many bytes: the record,
    // then zeros.
    static constexpr size_t kReportSize = 64;

    // The outcome of a feature transfer: the payload bytes moved, or the
    // errno the ioctl fails with (0 on success).
    struct Transfer
    {
        int bytes = 0;
        int error = 0;
    };

    SimDevice(int index, std::vector<uint8_t> record, bool plugged, bool denied);

    int Index() const { return m_Index; }

    // Feature report `reportId` into `payload` (the bytes after the id byte).
    // The device has no report ids: only 0 is answered; another id stalls.
    Transfer GetFeature(unsigned generation, uint8_t reportId, uint8_t* payload, size_t capacity);
    // A report written with id 0 is recorded, and its first 60 bytes become
    // the device's record when it holds that many, as the firmware stores a
    // record it is sent.
    Transfer SetFeature(unsigned generation, uint8_t reportId, const uint8_t* payload,
                        size_t length);
    bool IsAttached(unsigned generation) const;

    // Starts a new generation; returns it.
    unsigned Plug();
    void Unplug();
    bool IsPlugged() const;
    // Whether the device started plugged in and denied; Reset returns to these.
    bool StartsPlugged() const { return m_StartPlugged; }
    bool StartsDenied() const { return m_StartDenied; }

    std::vector<uint8_t> Record() const;
    // False when `record` is not 60 bytes long.
    bool SetRecord(const std::vector<uint8_t>& record);

    // Every report written, oldest first, without the report id byte.
    std::vector<std::vector<uint8_t>> Writes() const;
    void ClearWrites();
    // Feature reads answered since the start or the last reset.
    unsigned Reads() const;

    // The next feature transfer, read or write, fails with EPIPE.
    void FailNextTransfer();
    // The next feature write fails with EPIPE; reads before it succeed. A
    // program that reads the record before it writes one (every writer of
    // the Pilvo does) can be made to fail at the write this way.
    void FailNextWrite();
    // After the next successful write, the next transfer (the read that
    // checks it) fails with EPIPE: the write is stored, but reading it back
    // fails, as with a device that resets after taking its settings.
    void FailReadBack();
    // The next write is answered as accepted and logged, but the record
    // stays: a device that lost the settings it was sent, which only
    // reading them back shows.
    void FailNextStore();
    // The next read delivers only `bytes` bytes (at most kReportSize).
    bool ShortenNextRead(size_t bytes);

    void SetDenied(bool denied);
    bool IsDenied() const;

    void SetNode(const std::string& node);
    std::string Node() const;

    // Back to the starting record, without writes, faults or counts. Plugging
    // and the denial are the testbed's to restore.
    void Reset();

private:
    const int m_Index;
    const std::vector<uint8_t> m_StartRecord;
    const bool m_StartPlugged;
    const bool m_StartDenied;

    mutable std::mutex m_Mutex;
    std::vector<uint8_t> m_Record;
    std::vector<std::vector<uint8_t>> m_Writes;
    unsigned m_Reads = 0;
    bool m_Plugged = false;
    unsigned m_Generation = 0;
    bool m_FailNext = false;
    bool m_FailNextWrite = false;
    bool m_FailReadBack = false;
    bool m_FailNextStore = false;
    bool m_ShortNext = false;
    size_t m_ShortLength = 0;
    bool m_Denied;
    std::string m_Node;
};
