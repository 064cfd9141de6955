/*
 * Keeps the plugged simulated nodes by name, each with shared state that outlives the devices
 * opened on it. StartWatch queues the names present at that moment, and RunEventLoop later
 * announces the queued names that are still plugged. Once the watch runs, Plug and Unplug announce
 * at once. Open counts every attempt on a known node, even one that fails.
 */
#include "SimulatedHidPlatform.h"

#include <utility>

std::shared_ptr<SimulatedHidNode> SimulatedHidPlatform::Plug(const std::string& node,
                                                             SimulatedHidNode behaviour)
{
    auto state = std::make_shared<SimulatedHidNode>(std::move(behaviour));
    m_Nodes[node] = state;
    if (IsWatching())
        Attached(node);
    return state;
}

void SimulatedHidPlatform::Unplug(const std::string& node)
{
    if (m_Nodes.erase(node) && IsWatching())
        Removed(node);
}

void SimulatedHidPlatform::RunEventLoop()
{
    // Moving the queue out and clearing it means a second run announces nothing. A node unplugged
    // since StartWatch fails the count check and is skipped.
    const std::vector<std::string> nodes = std::move(m_StartupDevices);
    m_StartupDevices.clear();
    for (const std::string& node : nodes)
    {
        if (m_Nodes.count(node))
            Attached(node);
    }
}

std::unique_ptr<bxHidDevice> SimulatedHidPlatform::Open(const std::string& node, wxString& reason)
{
    const auto found = m_Nodes.find(node);
    if (found == m_Nodes.end())
    {
        reason = "no such device";
        return nullptr;
    }
    SimulatedHidNode& state = *found->second;
    ++state.opens;
    if (state.openFailure)
    {
        reason = *state.openFailure;
        return nullptr;
    }
    return std::make_unique<SimulatedHidDevice>(node, found->second);
}

bool SimulatedHidPlatform::StartWatch(int vendor, int product)
{
    ++m_WatchStarts;
    m_Vendor = vendor;
    m_Product = product;
    if (m_WatchFails)
        return false;
    for (const auto& entry : m_Nodes)
        m_StartupDevices.push_back(entry.first);
    return true;
}
