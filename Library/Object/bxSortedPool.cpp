#include "bxSortedPool.h"

#include "bxSortKey.h"

#include <algorithm>
#include <optional>
#include <vector>

// The new object's keys for one insertion: the key texts its comparisons
// use and the values its markers are looked up by.
class bxSortedPool::Keys
{
public:
    Keys(const bxSortedPool& pool, bxObjectWithProperties* object) : m_Keys(pool.ReadKeys(object))
    {
        for (size_t i = 0; i < m_Keys.size(); ++i)
        {
            // A marker holds GetPropertyStringByName's text, which differs
            // from the compared one only for a key with a "." (the part
            // before it names the property).
            const wxString& name = pool.m_SortProperties[i];
            if (name.Contains("."))
                m_MarkerValues.push_back(object->GetPropertyStringByName(name));
            else
                m_MarkerValues.push_back(m_Keys[i] ? m_Keys[i]->Text() : wxString());
        }
    }

    // The first key on which the two differ decides; a key either object
    // lacks counts as equal; equal on all keys is not "before".
    bool ComesBefore(const SortKeys& other) const
    {
        const size_t count = std::min(m_Keys.size(), other.size());
        for (size_t i = 0; i < count; ++i)
        {
            if (!m_Keys[i] || !other[i])
                continue;
            const int order = m_Keys[i]->ComesBefore(*other[i]);
            if (order != 0)
                return order > 0;
        }
        return false;
    }

    const SortKeys& Sorted() const { return m_Keys; }
    // The object's value of key `key` as markers record it.
    const wxString& MarkerValue(size_t key) const { return m_MarkerValues[key]; }

private:
    SortKeys m_Keys;
    std::vector<wxString> m_MarkerValues;
};

bxSortedPool::bxSortedPool(const wxString& sortProperties, int maxObjects)
    : bxSortedPool(maxObjects)
{
    wxString rest = sortProperties;
    while (!rest.empty())
    {
        m_SortProperties.Add(rest.BeforeFirst(',').Trim(true).Trim(false));
        rest = rest.AfterFirst(',').Trim(true).Trim(false);
    }
}

bxSortedPool::bxSortedPool(int maxObjects) : bxPool(maxObjects)
{
    m_Markers.DeleteContents(true);
}

bxSortedPool::~bxSortedPool()
{
    DeleteMarkers();
}

void bxSortedPool::AddSortProperty(const wxString& name, int index)
{
    if (index < 0 || index > static_cast<int>(m_SortProperties.size()))
        m_SortProperties.Add(name);
    else
        m_SortProperties.Insert(name, index);
    for (Node* node = m_Objects.GetFirst(); node; node = node->GetNext())
        m_Positions.PayloadOf(node) = ReadKeys(node->GetData());
}

bxSortedPool::SortKeys bxSortedPool::ReadKeys(bxObjectWithProperties* object) const
{
    SortKeys keys;
    for (const wxString& name : m_SortProperties)
    {
        bxProperty* property = object->FindPropertyByName(name);
        keys.emplace_back();
        if (property)
            keys.back().emplace(property->GetValueString(nullptr));
    }
    return keys;
}

void bxSortedPool::NodeInserted(Node* node)
{
    // An object inserted sorted brings the keys its search read already.
    m_Positions.Insert(node, m_Inserting ? m_Inserting->Sorted() : ReadKeys(node->GetData()));
}

void bxSortedPool::NodeErasing(Node* node)
{
    m_Positions.Erase(node);
}

bxMarker* bxSortedPool::FindTopMarker(const wxString& keyValue) const
{
    const auto found = m_MarkerIndex.find(keyValue);
    return found == m_MarkerIndex.end() ? nullptr : found->second;
}

void bxSortedPool::AddTopMarker(bxMarker* marker)
{
    m_Markers.Append(marker);
    m_MarkerIndex.emplace(marker->m_KeyValue, marker);
}

void bxSortedPool::DeleteMarkers()
{
    m_MarkerIndex.clear();
    m_Markers.Clear(); // deletes them, with their subtrees
}

bxMarker* bxSortedPool::SearchMarkerForObject(bxObjectWithProperties* object)
{
    return SearchMarker(Keys(*this, object));
}

bxMarker* bxSortedPool::SearchMarker(const Keys& keys) const
{
    if (m_SortProperties.empty())
        return nullptr;
    bxMarker* found = FindTopMarker(keys.MarkerValue(0));
    for (size_t key = 1; found && key < m_SortProperties.size(); ++key)
    {
        bxMarker* child = found->FindChild(keys.MarkerValue(key));
        if (!child)
            break;
        found = child;
    }
    return found;
}

bxMarker* bxSortedPool::NewChildMarker(bxMarker* parent, const Keys& keys, int position)
{
    const int level = parent->m_Level + 1;
    auto* child = new bxMarker(keys.MarkerValue(level), position, level);
    parent->AddChild(child);
    return child;
}

void bxSortedPool::AddMarkersForObject(bxMarker* marker, bxObjectWithProperties* object,
                                       int position)
{
    AddMarkers(marker, Keys(*this, object), position);
}

void bxSortedPool::AddMarkers(bxMarker* marker, const Keys& keys, int position)
{
    const int lastLevel = static_cast<int>(m_SortProperties.size()) - 2;
    while (marker->m_Level < lastLevel)
        marker = NewChildMarker(marker, keys, position);
}

std::size_t bxSortedPool::PlaceFor(const Keys& keys, std::size_t from, bool appendHint) const
{
    const std::size_t count = m_Positions.Count();
    // The hint: an object that does not come before the last one belongs at
    // the end (over a sorted list, "comes before" holds from some point on).
    if (appendHint && (count == 0 || !keys.ComesBefore(m_Positions.PayloadOf(m_Objects.GetLast()))))
        return count;
    return m_Positions.FirstFrom(std::min(from, count), [&keys](const SortKeys& other)
                                 { return keys.ComesBefore(other); });
}

bxSortedPool::Node* bxSortedPool::InsertAt(bxObjectWithProperties* object, const Keys& keys,
                                           std::size_t position)
{
    m_Inserting = &keys;
    Node* node = InsertNode(object, m_Positions.At(position));
    m_Inserting = nullptr;
    return node;
}

bool bxSortedPool::InsertSorted(bxObjectWithProperties* object, bool notify, bool, bool appendHint)
{
    const Keys keys(*this, object);
    if (bxMarker* marker = SearchMarker(keys))
    {
        InsertIntoGroup(object, keys, marker, appendHint);
        return false;
    }
    if (m_SortProperties.empty())
    {
        // Without keys every object is equal to every other: it goes behind.
        InsertAt(object, keys, m_Objects.GetCount());
        if (notify)
            Notify(bxEVT_POOL_CHANGED, nullptr, bxPOOL_SORTED_INSERT, wxString());
        return false;
    }

    // A new group of the first key goes where its first object sorts, not
    // at the end: appending would leave the list unsorted whenever a value
    // arrives after a greater one (B, A, B).
    const std::size_t position = PlaceFor(keys, 0, appendHint);
    InsertAt(object, keys, position);
    auto* marker = new bxMarker(keys.MarkerValue(0), static_cast<int>(position), 0);
    AddTopMarker(marker);
    AddMarkers(marker, keys, static_cast<int>(position));
    m_LastPosition = static_cast<int>(m_Objects.GetCount());
    if (notify)
        Notify(bxEVT_POOL_CHANGED, nullptr, bxPOOL_SORTED_INSERT, wxString());
    return true;
}

bool bxSortedPool::InsertSortedAtStartPoint(bxObjectWithProperties* object, bxMarker* marker,
                                            bool appendHint)
{
    return InsertIntoGroup(object, Keys(*this, object), marker, appendHint);
}

bool bxSortedPool::InsertIntoGroup(bxObjectWithProperties* object, const Keys& keys,
                                   bxMarker* marker, bool appendHint)
{
    const std::size_t count = m_Objects.GetCount();
    const std::size_t start = static_cast<std::size_t>(std::max(marker->m_Position, 0));
    const std::size_t position = PlaceFor(keys, start, appendHint);
    InsertAt(object, keys, position);
    if (marker->m_Level < static_cast<int>(m_SortProperties.size()) - 2)
        AddMarkers(NewChildMarker(marker, keys, static_cast<int>(position)), keys,
                   static_cast<int>(position));
    if (appendHint && position == count)
        m_LastPosition = static_cast<int>(position) + 1;
    Notify(bxEVT_POOL_CHANGED, nullptr, bxPOOL_SORTED_INSERT, wxString());
    return true;
}

void bxSortedPool::RemoveSorted(bxObjectWithProperties* object)
{
    // Only the occurrences there now: a handler told of a removal may add
    // the object again.
    const int occurrences = static_cast<int>(CountOf(object));
    for (int removed = 0; removed < occurrences; ++removed)
    {
        Node* node = FirstNodeOf(object);
        if (!node)
            break;
        const int position = static_cast<int>(m_Positions.PositionOf(node));
        if (position < m_LastPosition)
            --m_LastPosition;
        Remove(object, true, true, false);
        // Positions as the list stood when the removal began.
        LowerMarkersInListAfter(position + removed, &m_Markers);
    }
    m_LastPosition = std::min(m_LastPosition, static_cast<int>(m_Objects.GetCount()));
}

void bxSortedPool::RemoveAll(bool notify, bool deleteObjects, bool deselect)
{
    DeleteMarkers();
    bxPool::RemoveAll(notify, deleteObjects, deselect);
}

void bxSortedPool::RaiseMarkersInListAfter(int position, bxMarkerList* list)
{
    for (bxMarker* marker : *list)
    {
        if (marker->m_Position >= position)
            ++marker->m_Position;
        RaiseMarkersInListAfter(position, marker->m_Markers);
    }
}

void bxSortedPool::LowerMarkersInListAfter(int position, bxMarkerList* list)
{
    for (bxMarker* marker : *list)
    {
        if (marker->m_Position >= position)
            --marker->m_Position;
        LowerMarkersInListAfter(position, marker->m_Markers);
    }
}

bxObjectWithProperties* bxSortedPool::GetObjectBefore(bxObjectWithProperties* object, bool wrap)
{
    if (m_Objects.IsEmpty())
        return nullptr;
    Node* node = FirstNodeOf(object);
    if (node && node->GetPrevious())
        return node->GetPrevious()->GetData();
    return wrap ? m_Objects.GetLast()->GetData() : nullptr;
}

bxObjectWithProperties* bxSortedPool::GetObjectAfter(bxObjectWithProperties* object, bool wrap)
{
    Node* node = FirstNodeOf(object);
    if (!node)
        return nullptr;
    if (node->GetNext())
        return node->GetNext()->GetData();
    return wrap ? m_Objects.GetFirst()->GetData() : nullptr;
}
