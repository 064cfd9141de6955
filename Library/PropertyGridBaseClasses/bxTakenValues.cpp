#include "bxTakenValues.h"

#include "bxIntegerProperty.h"
#include "bxPool.h"

#include <cwchar>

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
} // namespace

void bxNotePoolLink(bxPool* pool)
{
    if (!pool || pool->m_HasPropertyLinks)
        return;
    // From now on the pool must tell its living objects from dead ones.
    pool->m_HasPropertyLinks = true;
    for (auto& [object, entry] : pool->m_Index)
        entry.watch = bxObjectWatch(object);
}

std::unordered_set<std::uint32_t> bxTakenValues(bxPool* pool, bxProperty* property)
{
    std::unordered_set<std::uint32_t> taken;
    const wxString name = property->GetName();
    for (bxObjectWithProperties* object : *pool->GetPool())
    {
        bxProperty* other = object->FindPropertyByName(name);
        if (other && other != property)
            taken.insert(ValueOf(other));
    }
    return taken;
}
