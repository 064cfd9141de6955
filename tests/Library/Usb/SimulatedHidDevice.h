#pragma once

#include "bxHidDevice.h"

#include <wx/string.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One plugged-in simulated device: how it behaves and what reached it. Shared
// by the simulated platform and the devices opened on it, so a test can read
// it after the transport has let the device go.
struct SimulatedHidNode
{
    // Opening fails with this reason when set.
    std::optional<wxString> openFailure;
    // The feature report the device answers with, without the id byte.
    std::vector<unsigned char> featureReport;
    // Results the platform returns instead of the real counts, when set.
    std::optional<int> readResult;
    std::optional<int> writeResult;
    // The errno a transfer that returns -1 leaves, as hidapi's does.
    int failure = EIO;

    int opens = 0;
    // Every buffer handed to SendFeatureReport and GetFeatureReport, as
    // passed in (id byte first, full length).
    std::vector<std::vector<unsigned char>> sent;
    std::vector<std::vector<unsigned char>> requested;
};

// An open simulated device, framing feature reports the way hidapi does: the
// report id in byte 0 and counts that include it.
class SimulatedHidDevice : public bxHidDevice
{
public:
    SimulatedHidDevice(std::string node, std::shared_ptr<SimulatedHidNode> state);

    int SendFeatureReport(const unsigned char* data, std::size_t length) override;
    // A failing read scribbles over the whole buffer, as a driver may.
    int GetFeatureReport(unsigned char* data, std::size_t length) override;

private:
    std::shared_ptr<SimulatedHidNode> m_State;
};
