#pragma once

#include "bxListPositions.h"
#include "bxMarker.h"
#include "bxPool.h"
#include "bxSortKey.h"
#include "bxStringHash.h"

#include <wx/arrstr.h>

#include <optional>
#include <unordered_map>
#include <vector>

// A pool whose objects stay in the order of one or more sort keys, each the
// name of a property, highest priority first. Key texts compare as
// bxSortHelper says; an object without a key's property counts as equal on
// that key. Objects equal on every key keep their order of insertion (a new
// one goes behind them), so inserting in any order gives a stably sorted
// list.
//
// Group markers (bxMarker) record, for the values of the first keys, where
// the search for a new member may start; a search is a binary search over
// the list from there, so inserting n objects costs O(n log n) key
// comparisons. With the append hint, an object that belongs at the end
// costs one comparison: input already in key order is appended.
//
// Each object's key texts are read once, when it enters the list, and the
// comparisons use them: an object whose key values change keeps its place
// (as it would anyway) and is compared by the values it came with; take it
// out and insert it again to move it. Adding a sort key reads every
// object's keys anew.
//
// The plain pool operations (PushBack, PushFront, PopBack, PopFront, Remove)
// still work but do not keep the order or the markers; the order holds while
// objects enter through InsertSorted and leave through RemoveSorted and
// RemoveAll. Like every pool, it owns no object; it owns its markers.
class bxSortedPool : public bxPool
{
public:
    // `sortProperties`: key names separated by ",", each trimmed ("Type,
    // Name"); an empty part gives an empty key name.
    bxSortedPool(const wxString& sortProperties, int maxObjects);
    explicit bxSortedPool(int maxObjects);
    ~bxSortedPool() override;

    // Appends the key with `index` -1 or beyond the last key, else inserts
    // it before position `index`. Existing markers stay as they are.
    void AddSortProperty(const wxString& name, int index);
    const wxArrayString& GetSortProperties() const { return m_SortProperties; }

    // Inserts the object at its sorted place (no capacity test; inserting an
    // object twice gives two occurrences) and notifies with code -1.
    // Returns true when the object opened a new group of the first key. A
    // new group is notified only with `notify`; joining a group always is.
    // Without any key, objects are appended.
    bool InsertSorted(bxObjectWithProperties* object, bool notify, bool unused, bool appendHint);
    // The deepest marker whose path matches the object's key values, or null.
    bxMarker* SearchMarkerForObject(bxObjectWithProperties* object);
    // Grows the chain of markers below `marker` for the object's further key
    // values, down to the last key but one, each at `position`.
    void AddMarkersForObject(bxMarker* marker, bxObjectWithProperties* object, int position);
    // Inserts the object into the group of `marker`, searching from the
    // marker's position (with the hint, first trying the end); always true.
    bool InsertSortedAtStartPoint(bxObjectWithProperties* object, bxMarker* marker,
                                  bool appendHint);
    // Takes out every occurrence, each with code 3 (bxPool::Remove), and
    // lowers the marker positions behind it. Markers stay, even of groups
    // left empty: their positions remain lower bounds.
    void RemoveSorted(bxObjectWithProperties* object);
    // Deletes every marker, then bxPool::RemoveAll.
    void RemoveAll(bool notify, bool deleteObjects, bool deselect) override;

    // Add / subtract one to every marker position, in `list` and below, that
    // is not less than `position`.
    void RaiseMarkersInListAfter(int position, bxMarkerList* list);
    void LowerMarkersInListAfter(int position, bxMarkerList* list);

    // The neighbour of the object's first occurrence. Before the first (or
    // an object not in the pool) comes the last object with `wrap`, else
    // null; after the last comes the first with `wrap`, else null; after an
    // object not in the pool comes null.
    bxObjectWithProperties* GetObjectBefore(bxObjectWithProperties* object, bool wrap);
    bxObjectWithProperties* GetObjectAfter(bxObjectWithProperties* object, bool wrap);

    wxArrayString m_SortProperties;
    bxMarkerList m_Markers; // level 0; owns its markers
    // One past the position of the last object appended by a new group or
    // by the append hint; RemoveSorted keeps it within the list. The hint
    // never appends without comparing with the last object, whatever its
    // value (RemoveAll leaves it as it was).
    int m_LastPosition = 0;

protected:
    void NodeInserted(Node* node) override;
    void NodeErasing(Node* node) override;

private:
    class Keys;
    bxMarker* FindTopMarker(const wxString& keyValue) const;
    void AddTopMarker(bxMarker* marker);
    void DeleteMarkers();
    // Where the object goes: from `from` on, before the first object it
    // comes before; with the hint, first the end if it belongs there.
    std::size_t PlaceFor(const Keys& keys, std::size_t from, bool appendHint) const;
    Node* InsertAt(bxObjectWithProperties* object, const Keys& keys, std::size_t position);
    bxMarker* SearchMarker(const Keys& keys) const;
    void AddMarkers(bxMarker* marker, const Keys& keys, int position);
    bxMarker* NewChildMarker(bxMarker* parent, const Keys& keys, int position);
    bool InsertIntoGroup(bxObjectWithProperties* object, const Keys& keys, bxMarker* marker,
                         bool appendHint);

    // An object's key texts, or none for a key whose property it lacks.
    using SortKeys = std::vector<std::optional<bxSortKey>>;
    SortKeys ReadKeys(bxObjectWithProperties* object) const;

    bxListPositions<SortKeys> m_Positions; // with each object's keys
    const Keys* m_Inserting = nullptr;     // during InsertAt
    std::unordered_map<wxString, bxMarker*, bxStringHash> m_MarkerIndex;
};
