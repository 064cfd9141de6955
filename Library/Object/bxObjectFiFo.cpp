#include "bxObjectFiFo.h"

#include <algorithm>

bxObjectFiFo::bxObjectFiFo(int size)
    : m_Buffer(new bxObject*[std::max(size, 0)]), m_Size(std::max(size, 0))
{
}

bxObjectFiFo::~bxObjectFiFo()
{
    delete[] m_Buffer;
}

bool bxObjectFiFo::WriteObject(bxObject* object)
{
    if (!object || m_Count >= m_Size)
        return false;
    m_Buffer[m_WritePos] = object;
    m_WritePos = Next(m_WritePos);
    ++m_Count;
    return true;
}

bxObject* bxObjectFiFo::ReadObject()
{
    if (m_Count <= 0)
        return nullptr;
    bxObject* object = m_Buffer[m_ReadPos];
    m_ReadPos = Next(m_ReadPos);
    --m_Count;
    return object;
}

void bxObjectFiFo::RemoveObject(bxObject* object, bool removeAll)
{
    // Compacts the ring in place, from the head: each kept object moves up
    // behind the one kept before it, so the order stays and nothing is
    // allocated. Without removeAll only the first occurrence goes: taking
    // one object out of a queue should not reorder the rest.
    int from = m_ReadPos;
    int to = m_ReadPos;
    int kept = 0;
    bool removed = false;
    for (int i = 0; i < m_Count; ++i, from = Next(from))
    {
        if (m_Buffer[from] == object && (removeAll || !removed))
        {
            removed = true;
            continue;
        }
        m_Buffer[to] = m_Buffer[from];
        to = Next(to);
        ++kept;
    }
    m_Count = kept;
    m_WritePos = to;
}
