#pragma once

#include "bxPool.h"

#include <wx/event.h>

#include <functional>
#include <vector>

// Records the bxEVT_POOL_CHANGED events a pool sends (code and client data)
// and the selection events of objects, in the order they arrive, and can run
// an action from inside each delivery.
class PoolEventRecorder : public wxEvtHandler
{
public:
    struct Event
    {
        int type;
        int code;
        void* clientData;
        wxObject* sender;

        bool operator==(const Event& other) const
        {
            return type == other.type && code == other.code && clientData == other.clientData &&
                   sender == other.sender;
        }
    };

    bool ProcessEvent(wxEvent& event) override
    {
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        if (!command)
            return wxEvtHandler::ProcessEvent(event);
        events.push_back({command->GetEventType(), command->GetInt(), command->GetClientData(),
                          command->GetEventObject()});
        if (onEvent)
            onEvent(*command);
        return true;
    }

    // Codes of the bxEVT_POOL_CHANGED events, in order.
    std::vector<int> PoolCodes() const
    {
        std::vector<int> codes;
        for (const Event& e : events)
            if (e.type == bxEVT_POOL_CHANGED)
                codes.push_back(e.code);
        return codes;
    }

    std::vector<Event> events;
    std::function<void(wxCommandEvent&)> onEvent;
};
