#pragma once

#include "SimulatedHidDevice.h"
#include "bxHidPlatform.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A HID platform without hardware. Every plugged node matches the watch.
// Plug and Unplug announce at once while the watch runs; devices plugged
// before the watch started are announced by RunEventLoop, as the real
// platform announces them in the first turn of the event loop.
class SimulatedHidPlatform : public bxHidPlatform
{
public:
    // The device behaves as behaviour says; returns its shared state.
    std::shared_ptr<SimulatedHidNode> Plug(const std::string& node,
                                           SimulatedHidNode behaviour = {});
    void Unplug(const std::string& node);
    void RunEventLoop();

    std::unique_ptr<bxHidDevice> Open(const std::string& node, wxString& reason) override;

    // When set, setting up the watch fails.
    bool m_WatchFails = false;
    int m_WatchStarts = 0;
    int m_Vendor = 0;
    int m_Product = 0;

protected:
    bool StartWatch(int vendor, int product) override;

private:
    std::map<std::string, std::shared_ptr<SimulatedHidNode>> m_Nodes;
    std::vector<std::string> m_StartupDevices;
};
