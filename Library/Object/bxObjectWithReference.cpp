#include "bxObjectWithReference.h"

#include "bxObjectWatch.h"
#include "bxQueuedNotification.h"

#include <wx/listimpl.cpp>

#include <vector>

const wxEventType bxEVT_OBJECT_DELETED = wxNewEventType();

WX_DEFINE_LIST(bxEventHandlerList);

wxIMPLEMENT_DYNAMIC_CLASS(bxObjectWithReference, bxObject);

bxObjectWithReference::~bxObjectWithReference()
{
    if (!m_EventHandlerList.IsEmpty())
        bxObjectWithReference::Notify(bxEVT_OBJECT_DELETED, nullptr, -1, wxEmptyString);
    m_EventHandlerList.Clear();
    if (m_Queued)
        m_Queued->DropAll();
    m_Life.reset();
}

const std::shared_ptr<const void>& bxObjectWithReference::LifeToken() const
{
    if (!m_Life)
        m_Life = std::make_shared<char>(0);
    return m_Life;
}

bxObjectWatch::bxObjectWatch(const bxObjectWithReference* object)
{
    if (object)
        m_Life = object->LifeToken();
}

void bxObjectWithReference::AddReference(wxEvtHandler* handler)
{
    wxCHECK_RET(handler, "null handler");
    if (!m_EventHandlerList.Find(handler))
        m_EventHandlerList.Append(handler);
}

bool bxObjectWithReference::RemoveReference(wxEvtHandler* handler)
{
    if (!handler)
        return false;
    return m_EventHandlerList.DeleteObject(handler);
}

void bxObjectWithReference::RemoveAllReferences()
{
    m_EventHandlerList.Clear();
}

wxCommandEvent bxObjectWithReference::MakeEvent(int eventType, void* clientData, int value,
                                                const wxString& text)
{
    wxCommandEvent event(eventType, -1);
    event.SetEventObject(this);
    event.SetClientData(clientData);
    event.SetInt(value);
    event.SetString(text);
    return event;
}

void bxObjectWithReference::Notify(int eventType, void* clientData, int value, wxString text)
{
    if (m_EventHandlerList.IsEmpty())
        return;
    wxCommandEvent event = MakeEvent(eventType, clientData, value, text);
    // Deliver over a copy: handlers may change the registrations meanwhile.
    const std::vector<wxEvtHandler*> handlers(m_EventHandlerList.begin(), m_EventHandlerList.end());
    const bxObjectWatch self(this);
    for (wxEvtHandler* handler : handlers)
    {
        handler->ProcessEvent(event);
        if (!self.IsAlive())
            return; // a handler deleted this object; `this` must not be touched
    }
}

void bxObjectWithReference::NotifyPending(int eventType, void* clientData, int value, wxString text)
{
    const wxCommandEvent event = MakeEvent(eventType, clientData, value, text);
    if (!m_Queued)
        m_Queued = std::make_shared<bxQueuedNotifications>();
    // Each handler gets its own copy in its queue, as AddPendingEvent would
    // queue it; the copies stay known to this object, which empties them if
    // it is deleted before they are delivered: they name it.
    for (wxEvtHandler* handler : m_EventHandlerList)
        handler->QueueEvent(new bxQueuedNotification(event, m_Queued));
}

void bxObjectWithReference::HandleEvent(wxCommandEvent&) {}
