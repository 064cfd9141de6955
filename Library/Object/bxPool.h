#pragma once

#include "bxObjectWatch.h"
#include "bxObjectWithPropertiesPool.h"
#include "bxObjectWithReference.h"

#include <wx/event.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class bxFilter;

// Sent by pools through Notify: event object the pool, client data the
// object concerned (or null), integer the change code below, empty string.
extern const wxEventType bxEVT_POOL_CHANGED;

// Change codes of bxEVT_POOL_CHANGED.
enum
{
    bxPOOL_OBJECT_ADDED = 2,       // PushBack, PushFront; the object
    bxPOOL_OBJECT_REMOVED = 3,     // Remove, once per occurrence; the object, still alive
    bxPOOL_OBJECT_CHANGED = 4,     // ObjectChanged; the object
    bxPOOL_CLEARED = 5,            // RemoveAll, once, when empty; null
    bxPOOL_MULTI_CHANGE_BEGIN = 6, // GeneratePoolMultiChangeEvent; null
    bxPOOL_MULTI_CHANGE_END = 7,   // GeneratePoolMultiChangeEndEvent; null
    bxPOOL_SORTED_INSERT = -1,     // bxSortedPool's insertions; null
};

// An ordered collection of objects with properties, with a capacity, a
// filter over its objects, operations on their selection and a change
// notification (bxEVT_POOL_CHANGED) for registered handlers.
//
// Ownership: the pool never owns its objects. An object is deleted only by a
// removal asked to delete it (Remove, RemoveAll), and then exactly once,
// even when it stands in the pool more than once. Destroying the pool leaves
// the objects alive, sends nothing, and clears the m_Pool of their integer
// and float properties that pointed at it.
//
// Lists: GetPool() is the pool's own list, valid as long as the pool; read
// it, never change it (use the pool's operations). The lists of
// GetFilteredPool(filter) and GetSelectedObjectsPool(filter) belong to the
// pool's filter: each filtering through it empties and refills that same
// list, and it dies with the pool. Objects removed from the pool stay in a
// list filtered before; filter again after removing.
//
// Handlers run synchronously inside the operation that notifies them. They
// may add, remove or delete objects of the pool meanwhile: the operation
// goes on over the objects still in the pool, never over freed ones.
//
// A filter text is the grammar of bxFilter; the empty text lets every object
// through. HasObject and the removal of one object cost the same whatever
// the size of the pool (a hash index beside the list).
class bxPool : public bxObjectWithReference
{
public:
    // A pool that holds at most `maxObjects` objects (0 or less: none).
    explicit bxPool(int maxObjects);
    ~bxPool() override;
    bxPool(const bxPool&) = delete;
    bxPool& operator=(const bxPool&) = delete;

    // Add at the end / the front; false, and nothing changes, when the pool
    // is full (even for an object already in it). Without allowDuplicates an
    // object already in the pool moves: its occurrences are taken out first,
    // silently. With notify, sends bxPOOL_OBJECT_ADDED.
    bool PushBack(bxObjectWithProperties* object, bool notify, bool allowDuplicates);
    bool PushFront(bxObjectWithProperties* object, bool notify, bool allowDuplicates);
    // Take the last / first object out, silently, without deleting it; false
    // when the pool is empty.
    bool PopBack();
    bool PopFront();
    // Takes out every occurrence of the object (the first only with
    // firstOnly), each with bxPOOL_OBJECT_REMOVED when notify; then, with
    // deleteObject and when at least one was taken out, deletes it once.
    void Remove(bxObjectWithProperties* object, bool notify, bool firstOnly, bool deleteObject);
    // Empties the pool from the front: each object is first deselected when
    // `deselect` (Select(false, notify, 0), so it may notify its own
    // handlers), then taken out, then deleted once when deleteObjects. With
    // notify, one bxPOOL_CLEARED at the end.
    virtual void RemoveAll(bool notify, bool deleteObjects, bool deselect);
    bool HasObject(bxObjectWithProperties* object) const;
    bxObjectWithPropertiesPool* GetPool() { return &m_Objects; }
    std::size_t GetCount() const { return m_Objects.GetCount(); }
    int GetMaxObjects() const { return m_MaxObjects; }
    // The pool's filter, e.g. to give it aliases; owned by the pool.
    bxFilter* GetFilter() const { return m_Filter.get(); }

    // bxPOOL_OBJECT_CHANGED with the object.
    void ObjectChanged(bxObjectWithProperties* object);
    // Bracket a batch of changes for observers: codes 6 and 7.
    void GeneratePoolMultiChangeEvent();
    void GeneratePoolMultiChangeEndEvent();

    // The objects that pass, in pool order: the filter's list (see above).
    bxObjectWithPropertiesPool* GetFilteredPool(const wxString& filter = wxString());
    // Appends the objects that pass to the caller's list (bxFilter::Filter);
    // null does nothing. Given the pool's own list, the pool keeps only the
    // objects that pass, each once.
    void GetFilteredPool(bxObjectWithPropertiesPool* pool, const wxString& filter = wxString());
    // The index-th object that passes, or null. With the empty filter the
    // pool is read directly and the filter's list left as it was.
    bxObjectWithProperties* GetObjectByIndex(int index, const wxString& filter = wxString());
    // GetFilteredPool(filter) without the objects that are not selected.
    bxObjectWithPropertiesPool* GetSelectedObjectsPool(const wxString& filter = wxString());
    // Appends the selected objects that pass to `pool` (not emptied first).
    void GetSelectedObjectsPool(bxObjectWithPropertiesPool* pool,
                                const wxString& filter = wxString());
    bxObjectWithProperties* GetFirstSelectedObject(const wxString& filter = wxString());
    // Select(false, notify, 0) on every object, in order.
    void DeselectAll(bool notify);
    // Whether the object passes `filter` taken as ONE block (a "," is an
    // ordinary character here), trimmed as filtering trims blocks; the
    // empty filter lets every object through. The object need not be in
    // the pool.
    bool ObjectIsVisible(bxObjectWithProperties* object, const wxString& filter);

    // Registers / unregisters one handler with every object now in the pool.
    void AddReferenceToAllObjects(wxEvtHandler* handler);
    void RemoveReferenceFromAllObjects(wxEvtHandler* handler);

protected:
    using Node = bxObjectWithPropertiesPool::Node;

    // Every change of the list goes through these two, which keep the index.
    // `before` null appends.
    Node* InsertNode(bxObjectWithProperties* object, Node* before);
    void EraseNode(Node* node);
    // The first node that holds the object, in list order; null when none.
    Node* FirstNodeOf(bxObjectWithProperties* object) const;
    // How often the object stands in the pool.
    std::size_t CountOf(bxObjectWithProperties* object) const { return m_Index.count(object); }

    // Told after a node joined the list / before it leaves it, for derived
    // pools that keep more order information than the list.
    virtual void NodeInserted(Node* node);
    virtual void NodeErasing(Node* node);

    int m_MaxObjects;
    bxObjectWithPropertiesPool m_Objects;

private:
    bool IsFull() const;
    void EraseAllOf(bxObjectWithProperties* object);
    void ForgetPropertyLinks();

    // Installed as the properties' bxPoolHooks by every pool made.
    static std::unordered_set<std::uint32_t> TakenValues(bxPool* pool, bxProperty* property);
    static void NotePropertyLink(bxPool* pool);

    std::unique_ptr<bxFilter> m_Filter;
    bool m_HasPropertyLinks = false; // some property's m_Pool was set to this pool
    // Every node of the list, by its object.
    std::unordered_multimap<bxObjectWithProperties*, Node*> m_Index;
    // Objects may die before the pool (they are not the pool's); the
    // destructor clears the pool links of the living ones only. Kept only
    // once some property links to the pool: other pools never touch their
    // objects when they take them in.
    std::unordered_map<bxObjectWithProperties*, bxObjectWatch> m_Watches;
};
