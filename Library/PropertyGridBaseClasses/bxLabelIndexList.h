#pragma once

#include "bxStringHash.h"

#include <wx/list.h>
#include <wx/string.h>

#include <unordered_map>

// Typed list of wxString*. With DeleteContents on, removing a node deletes
// its string.
WX_DECLARE_LIST(wxString, bxLabelList);

// One stored copy of every distinct label text asked for, so that equal
// labels share one copy and its address can stand for the label. Copies are
// only added, never removed before the index dies: a returned pointer stays
// valid as long as the index. A hash index beside the list finds a label in
// constant time.
class bxLabelIndexList
{
public:
    bxLabelIndexList() = default;
    // Deletes every stored copy.
    ~bxLabelIndexList();
    bxLabelIndexList(const bxLabelIndexList&) = delete;
    bxLabelIndexList& operator=(const bxLabelIndexList&) = delete;

    // The stored copy equal to `label` (exact, case-sensitive), made on first
    // use; `label` itself is not changed.
    wxString* GetLabelIndex(const wxString& label);

    bxLabelList m_Labels; // the copies, in the order first asked for; owned

private:
    std::unordered_map<wxString, wxString*, bxStringHash> m_Index;
};

// The program's one label index, built before main and destroyed at exit.
extern bxLabelIndexList LabelIndexList;
