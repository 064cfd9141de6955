#pragma once

#include "bxObjectWithReference.h"

#include <wx/list.h>
#include <wx/object.h>

#include <memory>
#include <unordered_map>
#include <vector>

class bxObjectWithProperties;
class bxProperty;

struct bxUndoEntry;

// One step: the entries of one edit, in recording order.
WX_DECLARE_LIST(bxUndoEntry, bxUndoProperyList);
// Steps, newest first.
WX_DECLARE_LIST(bxUndoProperyList, bxUndoList);

// One recorded change: the property and its value before the change.
struct bxUndoEntry
{
    bxProperty* m_Property; // not owned; null once the entry was released
    void* m_UndoData;       // owned: only m_Property's kind can read or free it

    // The controller's bookkeeping. The property's owner when the change was
    // recorded, so that the entry can be dropped when the owner is
    // destroyed; the property's kind, so that m_UndoData can be freed after
    // the property itself is gone (see RemoveObjectFromUndoAndRedo); where
    // the entry stands; and the chain of the owner's entries, so that an
    // owner's entries are found without walking every step.
    bxObjectWithReference* m_Object = nullptr;
    wxClassInfo* m_Kind = nullptr;
    bxUndoProperyList* m_Step = nullptr;
    bxUndoProperyList::compatibility_iterator m_Node = nullptr;
    bxUndoEntry* m_PreviousOfObject = nullptr;
    bxUndoEntry* m_NextOfObject = nullptr;
};

// Records the property changes of edits in steps and undoes and redoes them
// a step at a time. Two stacks, each at most MAX_STEPS deep: opening a step
// on a full stack discards its oldest one. A new edit leaves the redo stack
// alone, so Redo can still re-apply an undone step on top of it.
//
// Ownership: the controller owns its lists, their steps, the entries and the
// saved values. A step that leaves a list (discarded, applied, cleared) is
// freed, and its saved values are released through the property's
// DeleteUndoProperty.
//
// Entries never outlive their objects: the controller watches every object
// it holds entries for and drops them when the object is destroyed, whether
// or not the object's m_UndoController points here. Undo and Redo notify the
// owners synchronously, and their handlers may open steps, clear the
// controller or delete objects meanwhile: the step being applied is taken out
// of its list first and entries of deleted objects are skipped.
class bxUndoController : public wxObject
{
public:
    static constexpr size_t MAX_STEPS = 30;

    bxUndoController();
    ~bxUndoController() override;
    bxUndoController(const bxUndoController&) = delete;
    bxUndoController& operator=(const bxUndoController&) = delete;

    // Discards every undo step, newest first, then every redo step.
    void Clear();
    // Opens a new, empty step at the head of the undo / redo list.
    void AddNewUndoMark();
    void AddNewRedoMark();
    // Records `undoData` (a GetPropertyUndoStruct of `property`, taken over
    // by the controller) in the newest undo / redo step, which must have been
    // opened. A property flagged bxPROPERTY_NO_UNDO records nothing; its data
    // is released at once.
    void AddUndoProperty(bxProperty* property, void* undoData);
    void AddRedoProperty(bxProperty* property, void* undoData);
    // Applies the newest undo / redo step: each property gets its saved value
    // back, in recording order, and its owner is notified with
    // bxEVT_OBJECT_CHANGED (null, -1, "") once per entry. The values replaced
    // form a new step at the head of the other list. Nothing happens on an
    // empty list.
    void Undo();
    void Redo();
    // Discard the oldest / newest step of `list` (null: the undo list).
    void RemoveLastUndoStep(bxUndoList* list);
    void RemoveFirstUndoStep(bxUndoList* list);
    // Forgets every entry that belongs to `object`; steps left empty stay. It
    // may run while the object is being destroyed, when its properties are
    // already gone: the saved values are then freed by a new property of the
    // same kind, which is why every kind registers its class (and
    // DeleteUndoProperty depends on nothing but the kind).
    void RemoveObjectFromUndoAndRedo(bxObjectWithProperties* object);

    bxUndoList* m_UndoList; // owned
    bxUndoList* m_RedoList; // owned

private:
    void OpenStep(bxUndoList* list);
    void Record(bxUndoList* list, bxProperty* property, void* undoData);
    void Append(bxUndoProperyList* step, bxProperty* property, void* undoData,
                bxObjectWithReference* object, wxClassInfo* kind);
    void Apply(bxUndoList* from, bxUndoList* to);
    void DiscardStep(bxUndoList* list, bool newest);
    void FreeStep(bxUndoProperyList* step);
    // Frees the entry's saved value (through its property, or through a
    // prototype of its kind when the property is gone) and empties it.
    void Release(bxUndoEntry* entry, bool propertyAlive);
    void RemoveEntriesOf(const bxObjectWithReference* object);
    void Track(bxUndoEntry* entry);
    void Untrack(bxUndoEntry* entry);
    bool IsInFlight(const bxUndoProperyList* step) const;
    bxProperty* Prototype(wxClassInfo* kind);

    // Registered with every object that has entries, for its deletion.
    wxEvtHandler m_Watcher;
    // The newest entry of each watched object; the rest follow its chain.
    std::unordered_map<const bxObjectWithReference*, bxUndoEntry*> m_ObjectEntries;
    // Steps taken out of their lists while Undo or Redo applies them.
    std::vector<bxUndoProperyList*> m_InFlight;
    // One default property per kind, to free saved values of dead properties.
    std::unordered_map<wxClassInfo*, std::unique_ptr<bxProperty>> m_Prototypes;
};
