#pragma once

#include "bxObject.h"

// A first-in, first-out queue of object pointers with a fixed capacity, in a
// ring buffer. It holds pointers only: it never creates, copies or deletes
// the objects it carries. Null is never stored, so that a null from
// ReadObject always means "empty".
class bxObjectFiFo
{
public:
    // Room for `size` objects; a negative size makes an empty queue that
    // refuses every write.
    explicit bxObjectFiFo(int size);
    ~bxObjectFiFo();
    bxObjectFiFo(const bxObjectFiFo&) = delete;
    bxObjectFiFo& operator=(const bxObjectFiFo&) = delete;

    // Appends at the tail; false, and nothing changes, when the queue is
    // full or the object is null.
    bool WriteObject(bxObject* object);
    // Takes the object at the head; null when the queue is empty.
    bxObject* ReadObject();
    // Takes out every occurrence of the object (with removeAll) or only the
    // first; the others keep their order.
    void RemoveObject(bxObject* object, bool removeAll);
    int GetCount() const { return m_Count; }

    bxObject** m_Buffer; // m_Size slots, owned
    int m_Count = 0;
    int m_ReadPos = 0;  // next object to read
    int m_WritePos = 0; // next free slot
    int m_Size;

private:
    int Next(int position) const { return position + 1 == m_Size ? 0 : position + 1; }
};
