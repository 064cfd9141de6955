/*
 * Keeps one owned copy of each distinct label text, found through a hash index.
 */
#include "bxLabelIndexList.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(bxLabelList);

bxLabelIndexList LabelIndexList;

bxLabelIndexList::~bxLabelIndexList()
{
    // Turns on deletion so that Clear frees every stored copy.
    m_Labels.DeleteContents(true);
    m_Labels.Clear();
}

wxString* bxLabelIndexList::GetLabelIndex(const wxString& label)
{
    const auto found = m_Index.find(label);
    if (found != m_Index.end())
        return found->second;
    auto* copy = new wxString(label);
    m_Labels.Append(copy);
    m_Index.emplace(*copy, copy);
    return copy;
}
