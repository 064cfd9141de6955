#pragma once

#include <wx/event.h>

#include <memory>
#include <unordered_set>

// Sent by nothing: the type a queued notification takes when its object is
// deleted before the event loop delivers it. No handler binds it.
extern const wxEventType bxEVT_NOTIFICATION_DROPPED;

class bxQueuedNotification;

// The notifications of one object still waiting in handlers' queues. Shared
// by the object and its queued events, so either may go first.
class bxQueuedNotifications
{
public:
    // Empties every waiting notification: type bxEVT_NOTIFICATION_DROPPED,
    // no event object, no client data. Called when the object is deleted.
    void DropAll();

private:
    friend class bxQueuedNotification;
    std::unordered_set<bxQueuedNotification*> m_Waiting;
};

// A notification queued for a handler by NotifyPending: the command event
// itself, as AddPendingEvent would queue a copy of it, but one that its
// object can still empty while it waits.
class bxQueuedNotification : public wxCommandEvent
{
public:
    bxQueuedNotification(const wxCommandEvent& event,
                         std::shared_ptr<bxQueuedNotifications> waiting);
    bxQueuedNotification(const bxQueuedNotification& other);
    ~bxQueuedNotification() override;
    bxQueuedNotification& operator=(const bxQueuedNotification&) = delete;

    wxEvent* Clone() const override { return new bxQueuedNotification(*this); }

private:
    friend class bxQueuedNotifications;
    void Drop();

    std::shared_ptr<bxQueuedNotifications> m_Waiting;
};
