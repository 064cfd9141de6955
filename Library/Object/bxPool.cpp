#include "bxPool.h"

#include "bxFilter.h"
#include "bxFloatProperty.h"
#include "bxIntProperty.h"
#include "bxObjectWatch.h"
#include "bxPoolHooks.h"
#include "bxUIntProperty.h"

#include <cwchar>

#include <unordered_set>
#include <vector>

const wxEventType bxEVT_POOL_CHANGED = wxNewEventType();

namespace
{
// The text's leading decimal number taken to 32 bits, as the integer
// properties read text ("%d" of an unsigned value above 2147483647 reads
// back as the same bits). Unlike atoi, defined for any text.
std::uint32_t LeadingNumber(const wxString& text)
{
    return static_cast<std::uint32_t>(std::wcstoll(text.wc_str(), nullptr, 10));
}

std::uint32_t ValueOf(bxProperty* property)
{
    if (auto* uintProperty = dynamic_cast<bxIntegerProperty<unsigned int>*>(property))
        return uintProperty->m_Value;
    if (auto* intProperty = dynamic_cast<bxIntegerProperty<int>*>(property))
        return static_cast<std::uint32_t>(intProperty->m_Value);
    return LeadingNumber(property->GetValueString(nullptr));
}

template <typename Kind> void ForgetPool(bxProperty* property, const bxPool* pool)
{
    if (auto* kind = dynamic_cast<Kind*>(property))
        if (kind->m_Pool == pool)
            kind->m_Pool = nullptr;
}
} // namespace

bxPool::bxPool(int maxObjects)
    : m_MaxObjects(maxObjects), m_Filter(std::make_unique<bxFilter>(&m_Objects))
{
    bxPoolHooks& hooks = bxPoolHooks::Get();
    hooks.takenValues = &bxPool::TakenValues;
    hooks.noteLink = &bxPool::NotePropertyLink;
}

std::unordered_set<std::uint32_t> bxPool::TakenValues(bxPool* pool, bxProperty* property)
{
    std::unordered_set<std::uint32_t> taken;
    for (bxObjectWithProperties* object : pool->m_Objects)
    {
        bxProperty* other = object->FindPropertyByName(property->GetName());
        if (other && other != property)
            taken.insert(ValueOf(other));
    }
    return taken;
}

void bxPool::NotePropertyLink(bxPool* pool)
{
    if (pool->m_HasPropertyLinks)
        return;
    // From now on the pool must tell its living objects from dead ones.
    pool->m_HasPropertyLinks = true;
    for (bxObjectWithProperties* object : pool->m_Objects)
        pool->m_Watches.emplace(object, bxObjectWatch(object));
}

bxPool::~bxPool()
{
    if (m_HasPropertyLinks)
        ForgetPropertyLinks();
    m_Objects.Clear();
}

void bxPool::ForgetPropertyLinks()
{
    // Properties of objects that outlive the pool must not keep a link to it.
    for (const auto& [object, watch] : m_Watches)
    {
        if (!watch.IsAlive())
            continue;
        for (bxProperty* property : *object->GetPropertyList(nullptr))
        {
            ForgetPool<bxIntegerProperty<unsigned int>>(property, this);
            ForgetPool<bxIntegerProperty<int>>(property, this);
            ForgetPool<bxFloatProperty>(property, this);
        }
    }
}

bxPool::Node* bxPool::InsertNode(bxObjectWithProperties* object, Node* before)
{
    Node* node = before ? m_Objects.Insert(before, object) : m_Objects.Append(object);
    m_Index.emplace(object, node);
    if (m_HasPropertyLinks)
        m_Watches.emplace(object, bxObjectWatch(object));
    NodeInserted(node);
    return node;
}

void bxPool::EraseNode(Node* node)
{
    NodeErasing(node);
    bxObjectWithProperties* object = node->GetData();
    auto range = m_Index.equal_range(object);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == node)
        {
            m_Index.erase(it);
            break;
        }
    if (m_HasPropertyLinks && !HasObject(object))
        m_Watches.erase(object);
    m_Objects.DeleteNode(node);
}

bxPool::Node* bxPool::FirstNodeOf(bxObjectWithProperties* object) const
{
    auto range = m_Index.equal_range(object);
    if (range.first == range.second)
        return nullptr;
    if (std::next(range.first) == range.second)
        return range.first->second;
    // Duplicates are rare; only then is the list walked for the first one.
    for (Node* node = m_Objects.GetFirst(); node; node = node->GetNext())
        if (node->GetData() == object)
            return node;
    return nullptr;
}

void bxPool::NodeInserted(Node*) {}

void bxPool::NodeErasing(Node*) {}

bool bxPool::IsFull() const
{
    return static_cast<long long>(m_Objects.GetCount()) >= m_MaxObjects;
}

void bxPool::EraseAllOf(bxObjectWithProperties* object)
{
    while (Node* node = FirstNodeOf(object))
        EraseNode(node);
}

bool bxPool::PushBack(bxObjectWithProperties* object, bool notify, bool allowDuplicates)
{
    if (IsFull())
        return false;
    if (!allowDuplicates)
        EraseAllOf(object);
    InsertNode(object, nullptr);
    if (notify)
        Notify(bxEVT_POOL_CHANGED, object, bxPOOL_OBJECT_ADDED, wxString());
    return true;
}

bool bxPool::PushFront(bxObjectWithProperties* object, bool notify, bool allowDuplicates)
{
    if (IsFull())
        return false;
    if (!allowDuplicates)
        EraseAllOf(object);
    InsertNode(object, m_Objects.GetFirst());
    if (notify)
        Notify(bxEVT_POOL_CHANGED, object, bxPOOL_OBJECT_ADDED, wxString());
    return true;
}

bool bxPool::PopBack()
{
    if (m_Objects.IsEmpty())
        return false;
    EraseNode(m_Objects.GetLast());
    return true;
}

bool bxPool::PopFront()
{
    if (m_Objects.IsEmpty())
        return false;
    EraseNode(m_Objects.GetFirst());
    return true;
}

void bxPool::Remove(bxObjectWithProperties* object, bool notify, bool firstOnly, bool deleteObject)
{
    // Each round asks the index afresh: a handler told of one removal may
    // have changed the pool, and no node found before may still exist.
    const bxObjectWatch watch(deleteObject ? object : nullptr);
    bool removed = false;
    while (Node* node = FirstNodeOf(object))
    {
        EraseNode(node);
        removed = true;
        if (notify)
            Notify(bxEVT_POOL_CHANGED, object, bxPOOL_OBJECT_REMOVED, wxString());
        if (firstOnly)
            break;
    }
    // A handler may have deleted the object already; delete it only once.
    if (deleteObject && removed && watch.IsAlive())
        delete object;
}

void bxPool::RemoveAll(bool notify, bool deleteObjects, bool deselect)
{
    while (!m_Objects.IsEmpty())
    {
        bxObjectWithProperties* object = m_Objects.GetFirst()->GetData();
        const bxObjectWatch watch(deleteObjects ? object : nullptr);
        if (deselect)
            object->Select(false, notify, 0);
        // Every occurrence goes at once, so that an object standing twice is
        // neither deleted twice nor left behind as a dangling pointer; an
        // object that a handler took out meanwhile is not the pool's to delete.
        const bool held = HasObject(object);
        EraseAllOf(object);
        if (deleteObjects && held && watch.IsAlive())
            delete object;
    }
    if (notify)
        Notify(bxEVT_POOL_CHANGED, nullptr, bxPOOL_CLEARED, wxString());
}

bool bxPool::HasObject(bxObjectWithProperties* object) const
{
    return m_Index.find(object) != m_Index.end();
}

void bxPool::ObjectChanged(bxObjectWithProperties* object)
{
    Notify(bxEVT_POOL_CHANGED, object, bxPOOL_OBJECT_CHANGED, wxString());
}

void bxPool::GeneratePoolMultiChangeEvent()
{
    Notify(bxEVT_POOL_CHANGED, nullptr, bxPOOL_MULTI_CHANGE_BEGIN, wxString());
}

void bxPool::GeneratePoolMultiChangeEndEvent()
{
    Notify(bxEVT_POOL_CHANGED, nullptr, bxPOOL_MULTI_CHANGE_END, wxString());
}

bxObjectWithPropertiesPool* bxPool::GetFilteredPool(const wxString& filter)
{
    return m_Filter->GetObjectPool(filter);
}

void bxPool::GetFilteredPool(bxObjectWithPropertiesPool* pool, const wxString& filter)
{
    if (!pool)
        return;
    if (pool != &m_Objects)
    {
        m_Filter->GetObjectPool(pool, filter);
        return;
    }
    // Filtering the pool into itself: the filter works on a copy, and the
    // pool takes out what failed through its own index.
    bxObjectWithPropertiesPool passed;
    m_Filter->GetObjectPool(&passed, filter);
    std::unordered_set<bxObjectWithProperties*> keep(passed.begin(), passed.end());
    for (Node* node = m_Objects.GetFirst(); node;)
    {
        Node* next = node->GetNext();
        if (keep.erase(node->GetData()) == 0)
            EraseNode(node); // failed, or a later occurrence of a kept one
        node = next;
    }
}

bxObjectWithProperties* bxPool::GetObjectByIndex(int index, const wxString& filter)
{
    if (index < 0)
        return nullptr;
    if (filter.empty())
    {
        // Every object passes: no need to fill the filter's list.
        if (static_cast<std::size_t>(index) >= m_Objects.GetCount())
            return nullptr;
        return m_Objects.Item(index)->GetData();
    }
    bxObjectWithPropertiesPool* passed = GetFilteredPool(filter);
    if (static_cast<std::size_t>(index) >= passed->GetCount())
        return nullptr;
    return passed->Item(index)->GetData();
}

bxObjectWithPropertiesPool* bxPool::GetSelectedObjectsPool(const wxString& filter)
{
    bxObjectWithPropertiesPool* passed = GetFilteredPool(filter);
    for (Node* node = passed->GetFirst(); node;)
    {
        Node* next = node->GetNext();
        if (!node->GetData()->m_Selected)
            passed->DeleteNode(node);
        node = next;
    }
    return passed;
}

void bxPool::GetSelectedObjectsPool(bxObjectWithPropertiesPool* pool, const wxString& filter)
{
    wxCHECK_RET(pool, "GetSelectedObjectsPool needs a list");
    for (bxObjectWithProperties* object : *GetFilteredPool(filter))
        if (object->m_Selected)
            pool->Append(object);
}

bxObjectWithProperties* bxPool::GetFirstSelectedObject(const wxString& filter)
{
    for (bxObjectWithProperties* object : *GetFilteredPool(filter))
        if (object->m_Selected)
            return object;
    return nullptr;
}

void bxPool::DeselectAll(bool notify)
{
    // Handlers told of a deselection may change the pool: walk a snapshot and
    // skip what has left the pool since.
    const std::vector<bxObjectWithProperties*> objects(m_Objects.begin(), m_Objects.end());
    for (bxObjectWithProperties* object : objects)
        if (HasObject(object))
            object->Select(false, notify, 0);
}

bool bxPool::ObjectIsVisible(bxObjectWithProperties* object, const wxString& filter)
{
    // As GetFilteredPool(""): no filter hides nothing. The text is trimmed
    // as filtering trims a block, so that "a+ " (an empty last rule) hides
    // what filtering with it hides.
    if (filter.empty())
        return true;
    wxString block = filter;
    m_Filter->GenerateFilterRules(block.Trim(true).Trim(false));
    return m_Filter->TestObject(object);
}

void bxPool::AddReferenceToAllObjects(wxEvtHandler* handler)
{
    for (bxObjectWithProperties* object : m_Objects)
        object->AddReference(handler);
}

void bxPool::RemoveReferenceFromAllObjects(wxEvtHandler* handler)
{
    for (bxObjectWithProperties* object : m_Objects)
        object->RemoveReference(handler);
}
