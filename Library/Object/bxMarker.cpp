/*
 * Builds a marker's children: the list owns and deletes them, while a hash index by key value
 * serves FindChild.
 */
#include "bxMarker.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(bxMarkerList);

bxMarker::bxMarker(const wxString& keyValue, int position, int level)
    : m_KeyValue(keyValue), m_Position(position), m_Level(level), m_Markers(new bxMarkerList)
{
    m_Markers->DeleteContents(true);
}

bxMarker::~bxMarker()
{
    delete m_Markers;
}

bxMarker* bxMarker::FindChild(const wxString& keyValue) const
{
    const auto found = m_ChildIndex.find(keyValue);
    return found == m_ChildIndex.end() ? nullptr : found->second;
}

void bxMarker::AddChild(bxMarker* child)
{
    m_Markers->Append(child);
    // Emplace keeps an existing entry, so when two children share a key value, FindChild returns
    // the first one added.
    m_ChildIndex.emplace(child->m_KeyValue, child);
}
