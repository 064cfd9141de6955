#include "bxObjectWithReference.h"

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
    wxCommandEvent event = MakeEvent(eventType, clientData, value, text);
    // Deliver over a copy: handlers may change the registrations meanwhile.
    const std::vector<wxEvtHandler*> handlers(m_EventHandlerList.begin(), m_EventHandlerList.end());
    for (wxEvtHandler* handler : handlers)
        handler->ProcessEvent(event);
}

void bxObjectWithReference::NotifyPending(int eventType, void* clientData, int value, wxString text)
{
    const wxCommandEvent event = MakeEvent(eventType, clientData, value, text);
    for (wxEvtHandler* handler : m_EventHandlerList)
        handler->AddPendingEvent(event);
}

void bxObjectWithReference::HandleEvent(wxCommandEvent&) {}
