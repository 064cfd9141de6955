/*
 * Records property changes of edits as steps in two newest-first lists and plays them back one
 * step at a time. Record appends an entry to the head step that OpenStep created, so a mark must
 * be opened before anything is recorded. Apply pops the head step of one list, restores each
 * property, and builds a step of the values it replaced onto the head of the other list. Each
 * entry with an owner is chained per owner in m_ObjectEntries. m_Watcher, registered on that
 * owner, calls RemoveEntriesOf when the owner is deleted, and m_InFlight keeps a step being walked
 * from losing its nodes.
 */
#include "bxUndoController.h"

#include "bxObjectWithProperties.h"
#include "bxProperty.h"

#include <wx/listimpl.cpp>

#include <algorithm>

WX_DEFINE_LIST(bxUndoProperyList);
WX_DEFINE_LIST(bxUndoList);

// Objects are registered with m_Watcher in Track, so this handler only sees owners that still hold
// entries.
bxUndoController::bxUndoController() : m_UndoList(new bxUndoList), m_RedoList(new bxUndoList)
{
    m_Watcher.Bind(
        wxEventTypeTag<wxCommandEvent>(bxEVT_OBJECT_DELETED), [this](wxCommandEvent& event)
        { RemoveEntriesOf(static_cast<const bxObjectWithReference*>(event.GetEventObject())); });
}

bxUndoController::~bxUndoController()
{
    // Clearing first untracks every entry, which unregisters m_Watcher from each owner before the
    // watcher is destroyed.
    Clear();
    delete m_UndoList;
    delete m_RedoList;
}

void bxUndoController::Clear()
{
    while (!m_UndoList->IsEmpty())
        DiscardStep(m_UndoList, true);
    while (!m_RedoList->IsEmpty())
        DiscardStep(m_RedoList, true);
}

void bxUndoController::AddNewUndoMark()
{
    OpenStep(m_UndoList);
}

void bxUndoController::AddNewRedoMark()
{
    OpenStep(m_RedoList);
}

void bxUndoController::AddUndoProperty(bxProperty* property, void* undoData)
{
    Record(m_UndoList, property, undoData);
}

void bxUndoController::AddRedoProperty(bxProperty* property, void* undoData)
{
    Record(m_RedoList, property, undoData);
}

void bxUndoController::Undo()
{
    Apply(m_UndoList, m_RedoList);
}

void bxUndoController::Redo()
{
    Apply(m_RedoList, m_UndoList);
}

void bxUndoController::RemoveLastUndoStep(bxUndoList* list)
{
    // Lists are newest first, so the "last" step is the oldest one at the tail.
    DiscardStep(list ? list : m_UndoList, false);
}

void bxUndoController::RemoveFirstUndoStep(bxUndoList* list)
{
    DiscardStep(list ? list : m_UndoList, true);
}

void bxUndoController::RemoveObjectFromUndoAndRedo(bxObjectWithProperties* object)
{
    RemoveEntriesOf(object);
}

void bxUndoController::OpenStep(bxUndoList* list)
{
    // The new step goes to the head; with MAX_STEPS 30, opening a 31st step discards the oldest
    // from the tail.
    list->Insert(new bxUndoProperyList);
    while (list->GetCount() > MAX_STEPS)
        DiscardStep(list, false);
}

void bxUndoController::Record(bxUndoList* list, bxProperty* property, void* undoData)
{
    if (property->m_Flags & bxPROPERTY_NO_UNDO)
    {
        property->DeleteUndoProperty(undoData);
        return;
    }
    if (list->IsEmpty())
    {
        property->DeleteUndoProperty(undoData);
        // The data is freed before failing, so the caller's handover of undoData holds on every
        // path.
        wxFAIL_MSG("no step open: call AddNewUndoMark / AddNewRedoMark first");
        return;
    }
    // wxDynamicCast gives null when the owner is not a bxObjectWithReference; such an entry is not
    // tracked.
    Append(list->GetFirst()->GetData(), property, undoData,
           wxDynamicCast(property->m_Owner, bxObjectWithReference), property->GetClassInfo());
}

void bxUndoController::Append(bxUndoProperyList* step, bxProperty* property, void* undoData,
                              bxObjectWithReference* object, wxClassInfo* kind)
{
    auto* entry = new bxUndoEntry{property, undoData};
    entry->m_Object = object;
    entry->m_Kind = kind;
    entry->m_Step = step;
    // The node is kept so RemoveEntriesOf can unlink the entry without walking its step.
    entry->m_Node = step->Append(entry);
    Track(entry);
}

void bxUndoController::Apply(bxUndoList* from, bxUndoList* to)
{
    if (from->IsEmpty())
        return;
    // The step leaves its list before any handler runs: a handler that
    // opens, discards or clears steps then never touches it.
    bxUndoProperyList* step = from->GetFirst()->GetData();
    from->DeleteNode(from->GetFirst());
    // Both lists are marked in flight: a handler that deletes an object only empties their
    // entries, since Apply is iterating them.
    auto* replaced = new bxUndoProperyList;
    m_InFlight.push_back(step);
    m_InFlight.push_back(replaced);

    for (bxUndoEntry* entry : *step)
    {
        // Null when the entry's object was deleted by an earlier handler.
        bxProperty* property = entry->m_Property;
        if (!property)
            continue;
        // Taken before UndoProperty overwrites the value; this becomes the saved value of the
        // opposite step.
        void* current = property->GetPropertyUndoStruct();
        if (property->m_Flags & bxPROPERTY_NO_UNDO)
        {
            property->DeleteUndoProperty(current);
        }
        else
        {
            Append(replaced, property, current, entry->m_Object, entry->m_Kind);
        }
        // Notify handlers may delete objects, which empties their later entries in both step and
        // replaced.
        property->UndoProperty(entry->m_UndoData);
        if (entry->m_Object)
            entry->m_Object->Notify(bxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
    }

    // The two pushed pointers are popped before FreeStep, and FreeStep skips entries already
    // emptied.
    m_InFlight.pop_back();
    m_InFlight.pop_back();
    FreeStep(step);
    // Entries of objects deleted meanwhile were emptied; they go now.
    for (auto* node = replaced->GetFirst(); node;)
    {
        auto* next = node->GetNext();
        // Emptied entries were already untracked and freed by Release, so only the node and struct
        // remain.
        if (!node->GetData()->m_Property)
        {
            delete node->GetData();
            replaced->DeleteNode(node);
        }
        node = next;
    }
    to->Insert(replaced);
    while (to->GetCount() > MAX_STEPS)
        DiscardStep(to, false);
}

void bxUndoController::DiscardStep(bxUndoList* list, bool newest)
{
    if (list->IsEmpty())
        return;
    // Head is newest, tail is oldest.
    auto* node = newest ? list->GetFirst() : list->GetLast();
    bxUndoProperyList* step = node->GetData();
    list->DeleteNode(node);
    FreeStep(step);
}

void bxUndoController::FreeStep(bxUndoProperyList* step)
{
    for (bxUndoEntry* entry : *step)
    {
        Release(entry, true);
        delete entry;
    }
    delete step;
}

void bxUndoController::Release(bxUndoEntry* entry, bool propertyAlive)
{
    // An emptied entry was already freed and untracked; returning here prevents a second free.
    if (!entry->m_Property)
        return;
    if (propertyAlive)
        entry->m_Property->DeleteUndoProperty(entry->m_UndoData);
    else if (bxProperty* prototype = Prototype(entry->m_Kind))
        prototype->DeleteUndoProperty(entry->m_UndoData);
    Untrack(entry);
    entry->m_Property = nullptr;
    entry->m_UndoData = nullptr;
}

void bxUndoController::RemoveEntriesOf(const bxObjectWithReference* object)
{
    // The object may be half destroyed: its properties are not asked for
    // anything. A step being applied is being walked by Apply: its entries
    // stay, emptied, and go with the step.
    for (auto found = m_ObjectEntries.find(object); found != m_ObjectEntries.end();
         found = m_ObjectEntries.find(object))
    {
        bxUndoEntry* entry = found->second;
        Release(entry, false);
        // In-flight steps are being iterated by Apply, so their nodes must stay until Apply
        // removes them.
        if (!IsInFlight(entry->m_Step))
        {
            entry->m_Step->DeleteNode(entry->m_Node);
            delete entry;
        }
    }
}

void bxUndoController::Track(bxUndoEntry* entry)
{
    if (!entry->m_Object)
        return;
    // operator[] yields a null slot for a new owner, so the watcher is added once per owner.
    bxUndoEntry*& newest = m_ObjectEntries[entry->m_Object];
    if (!newest)
        entry->m_Object->AddReference(&m_Watcher);
    else
        newest->m_PreviousOfObject = entry;
    // The chain runs newest to oldest through m_NextOfObject.
    entry->m_NextOfObject = newest;
    newest = entry;
}

void bxUndoController::Untrack(bxUndoEntry* entry)
{
    if (!entry->m_Object)
        return;
    if (entry->m_NextOfObject)
        entry->m_NextOfObject->m_PreviousOfObject = entry->m_PreviousOfObject;
    if (entry->m_PreviousOfObject)
    {
        entry->m_PreviousOfObject->m_NextOfObject = entry->m_NextOfObject;
    }
    else if (entry->m_NextOfObject)
    {
        m_ObjectEntries[entry->m_Object] = entry->m_NextOfObject;
    }
    else
    {
        m_ObjectEntries.erase(entry->m_Object);
        entry->m_Object->RemoveReference(&m_Watcher);
    }
    entry->m_PreviousOfObject = entry->m_NextOfObject = nullptr;
}

bool bxUndoController::IsInFlight(const bxUndoProperyList* step) const
{
    return std::find(m_InFlight.begin(), m_InFlight.end(), step) != m_InFlight.end();
}

bxProperty* bxUndoController::Prototype(wxClassInfo* kind)
{
    auto& prototype = m_Prototypes[kind];
    // A failed creation leaves the slot null, so the next call tries again.
    if (!prototype)
    {
        wxObject* made = kind ? kind->CreateObject() : nullptr;
        prototype.reset(dynamic_cast<bxProperty*>(made));
        if (made && !prototype)
            delete made;
        wxASSERT_MSG(prototype, "a property kind without a creation function cannot free the "
                                "saved values of its destroyed properties");
    }
    return prototype.get();
}
