#include "dxCliDevices.h"

#include "bxHidPlatform.h"
#include "bxPilvoUsbIds.h"
#include "dxPilvo.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/stopwatch.h>

#include <algorithm>

namespace
{
// How long one turn of the loop waits for an event before the deadline is
// looked at again.
constexpr unsigned long TURN_MS = 20;
} // namespace

dxCliDevices::dxCliDevices() = default;

dxCliDevices::~dxCliDevices()
{
    bxHidPlatform::Forget(this);
}

bool dxCliDevices::Find(int timeoutMs)
{
    bxHidPlatform& platform = bxHidPlatform::Get();
    if (!platform.IsWatching() &&
        !platform.Watch(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID, OnAttach, OnDetach, this))
        return false;
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const wxStopWatch clock;
    // The start-up announcement is a queued call, which the loop runs only
    // among the pending events: they are looked at first, so that devices
    // present at the start cost no wait for an event that will not come.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    while (m_Nodes.empty() && clock.Time() < timeoutMs)
    {
        loop.DispatchTimeout(TURN_MS);
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }
    return true;
}

bool dxCliDevices::Connect(dxPilvo& pilvo, const std::string& node, std::string& error)
{
    // The reason goes into pilvo-cli's own message, not on a line of its own.
    pilvo.m_HidUsb.SetReportOpenErrors(false);
    pilvo.m_HidUsb.OnAttach(node);
    if (!pilvo.m_HidUsb.HasDevice())
    {
        // The transport's reason starts with the node.
        error = pilvo.GetOpenError().utf8_string();
        const std::string prefix = node + ": ";
        if (error.compare(0, prefix.size(), prefix) == 0)
            error.erase(0, prefix.size());
        return false;
    }
    pilvo.OpenDevice();
    if (pilvo.m_Connected != 1)
    {
        error = wxString::Format(_("reading the settings failed: %s"),
                                 pilvo.m_HidUsb.GetTransferError())
                    .utf8_string();
        return false;
    }
    return true;
}

void dxCliDevices::OnAttach(void* context, int, void*, const std::string& node)
{
    static_cast<dxCliDevices*>(context)->m_Nodes.push_back(node);
}

void dxCliDevices::OnDetach(void* context, int, void*, const std::string& node)
{
    auto& nodes = static_cast<dxCliDevices*>(context)->m_Nodes;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}
