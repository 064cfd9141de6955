#pragma once

#include "bxStringHash.h"

#include <wx/list.h>
#include <wx/string.h>

#include <unordered_map>

class bxMarker;

// Typed list of bxMarker*. The lists of the sorted pool and of markers own
// their markers (DeleteContents on): deleting a marker deletes its subtree.
WX_DECLARE_LIST(bxMarker, bxMarkerList);

// A group of a sorted pool: the objects that share the values of the keys 0
// to m_Level. m_Position is where the search for a new member may start:
// never behind the group's first object (it may lag before it, since
// insertions in front of a group do not move it).
//
// The children (one per value of the next key among the group's objects)
// are found by value through an index beside m_Markers; add them with
// AddChild only.
class bxMarker
{
public:
    bxMarker(const wxString& keyValue, int position, int level);
    ~bxMarker();
    bxMarker(const bxMarker&) = delete;
    bxMarker& operator=(const bxMarker&) = delete;

    // The child whose m_KeyValue is `keyValue` (exact), or null.
    bxMarker* FindChild(const wxString& keyValue) const;
    // Appends a child, which the marker then owns.
    void AddChild(bxMarker* child);

    wxString m_KeyValue;
    int m_Position;
    int m_Level;
    bxMarkerList* m_Markers; // owned

private:
    std::unordered_map<wxString, bxMarker*, bxStringHash> m_ChildIndex;
};
