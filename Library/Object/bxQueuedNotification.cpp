/*
 * Each queued notification registers itself in a set it shares with its object, and removes itself
 * when destroyed. Deleting the object calls DropAll, which turns every waiting event into an empty
 * dropped one, so the event loop can still deliver it safely.
 */
#include "bxQueuedNotification.h"

const wxEventType bxEVT_NOTIFICATION_DROPPED = wxNewEventType();

void bxQueuedNotifications::DropAll()
{
    for (bxQueuedNotification* notification : m_Waiting)
        notification->Drop();
    // Dropped events stay queued; their destructors later erase themselves from this now-empty
    // set, which does nothing.
    m_Waiting.clear();
}

bxQueuedNotification::bxQueuedNotification(const wxCommandEvent& event,
                                           std::shared_ptr<bxQueuedNotifications> waiting)
    : wxCommandEvent(event), m_Waiting(std::move(waiting))
{
    m_Waiting->m_Waiting.insert(this);
}

bxQueuedNotification::bxQueuedNotification(const bxQueuedNotification& other)
    : wxCommandEvent(other), m_Waiting(other.m_Waiting)
{
    // A copy of a dropped notification is dropped too and needs no tracking.
    if (GetEventType() != bxEVT_NOTIFICATION_DROPPED)
        m_Waiting->m_Waiting.insert(this);
}

bxQueuedNotification::~bxQueuedNotification()
{
    m_Waiting->m_Waiting.erase(this);
}

void bxQueuedNotification::Drop()
{
    SetEventType(bxEVT_NOTIFICATION_DROPPED);
    SetEventObject(nullptr);
    SetClientData(nullptr);
}
