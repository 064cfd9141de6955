// The class-wide XML operations of bxObjectWithProperties on whole lists of
// objects. They need pools and a sorted pool, which sit above the property
// model, so they are built in a layer of their own (bxObjectListLib).
#include "bxObjectWithProperties.h"

#include "bxObjectWithPropertiesPool.h"
#include "bxPool.h"
#include "bxSortedPool.h"

#include <wx/xml/xml.h>

#include <climits>
#include <memory>

namespace
{
// Each object's element becomes the parent's first child, so writing from
// the last object to the first leaves them in list order.
void SaveInOrder(wxXmlNode* parent, bxObjectWithPropertiesPool* list)
{
    for (auto* node = list->GetLast(); node; node = node->GetPrevious())
        node->GetData()->SaveToXml(parent);
}
} // namespace

void bxObjectWithProperties::SaveObjectsToXml(wxXmlNode* parent, bxObjectWithPropertiesPool* pool)
{
    if (!parent || !pool || pool->IsEmpty())
        return;
    SaveInOrder(parent, pool);
}

void bxObjectWithProperties::SaveObjectsSortedToXml(wxXmlNode* parent,
                                                    bxObjectWithPropertiesPool* pool,
                                                    const wxString& sortProperties, bool appendHint)
{
    if (!parent || !pool || pool->IsEmpty())
        return;
    bxSortedPool sorted(sortProperties, INT_MAX);
    for (bxObjectWithProperties* object : *pool)
        sorted.InsertSorted(object, true, false, appendHint);
    SaveInOrder(parent, sorted.GetPool());
}

bool bxObjectWithProperties::LoadObjectsFromXml(wxXmlNode* parent, bxPool* pool,
                                                const Factory& factory)
{
    if (!parent || !pool || !factory)
        return false;
    bool complete = true;
    pool->GeneratePoolMultiChangeEvent();
    for (wxXmlNode* element = parent->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE)
            continue;
        std::unique_ptr<bxObjectWithProperties> object(factory(element));
        if (!object)
            continue;
        object->LoadFromXml(element);
        if (!pool->PushBack(object.get(), true, true))
        {
            complete = false;
            break;
        }
        object.release(); // the caller's now, through the pool
    }
    pool->GeneratePoolMultiChangeEndEvent();
    return complete;
}
