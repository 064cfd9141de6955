#pragma once

#include "bxObject.h"

#include <wx/event.h>
#include <wx/string.h>

#include <memory>

class bxQueuedNotifications;

// Sent by every bxObjectWithReference from its destructor: client data null,
// integer -1, empty string, event object the dying object. The value comes
// from the toolkit's event-type counter at start-up and is never stored.
extern const wxEventType bxEVT_OBJECT_DELETED;

// Typed list of the handlers registered with an object. Never owns them.
WX_DECLARE_LIST(wxEvtHandler, bxEventHandlerList);

// An object that others watch. Handlers (windows, controls, other event
// handlers) register with AddReference and receive command events built from
// the arguments of Notify / NotifyPending:
//   type = eventType, id = -1, event object = this,
//   client data = clientData, int = value, string = text.
// The object does not own its handlers: a handler must be removed before it
// is destroyed. Everything runs on the GUI thread.
class bxObjectWithReference : public bxObject
{
public:
    bxObjectWithReference() = default;
    // Tells every handler with bxEVT_OBJECT_DELETED (through this class's own
    // Notify, not an override), then forgets them.
    ~bxObjectWithReference() override;

    // Registers a handler once; a second registration is ignored. Not null.
    void AddReference(wxEvtHandler* handler);
    // False, and nothing changes, when the handler is null or not registered.
    bool RemoveReference(wxEvtHandler* handler);
    void RemoveAllReferences();

    // Synchronous: every handler registered when the call starts receives the
    // event exactly once, in registration order, before Notify returns, even
    // when handlers register or unregister others (or themselves) meanwhile.
    // When a handler deletes the object, delivery stops there: the remaining
    // handlers would get an event whose object is gone.
    virtual void Notify(int eventType, void* clientData, int value, wxString text);
    // Queued: each handler gets its own copy, delivered later by the event
    // loop. No handler code runs during this call. Copies still queued when
    // the object is deleted are emptied (bxEVT_NOTIFICATION_DROPPED, no
    // event object): no handler of the notification ever sees them.
    virtual void NotifyPending(int eventType, void* clientData, int value, wxString text);
    // Hook for derived classes; nothing in the library calls it.
    virtual void HandleEvent(wxCommandEvent& event);

    const bxEventHandlerList& GetReferences() const { return m_EventHandlerList; }

protected:
    wxCommandEvent MakeEvent(int eventType, void* clientData, int value, const wxString& text);

private:
    friend class bxObjectWatch;
    // Shared with the watches of this object; made on first use, released at
    // the end of the destructor so that every watch then reports it gone.
    const std::shared_ptr<const void>& LifeToken() const;

    bxEventHandlerList m_EventHandlerList;
    mutable std::shared_ptr<const void> m_Life;
    std::shared_ptr<bxQueuedNotifications> m_Queued; // made by the first NotifyPending

    wxDECLARE_DYNAMIC_CLASS(bxObjectWithReference);
};
