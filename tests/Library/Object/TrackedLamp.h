#pragma once

#include "Lamp.h"

// A lamp on the heap that counts its deletions, for the tests of the removals
// that delete: every such object must be deleted exactly once.
class TrackedLamp : public Lamp
{
public:
    TrackedLamp(const wxString& name, int& deletions) : Lamp(name), m_Deletions(deletions) {}
    ~TrackedLamp() override { ++m_Deletions; }

private:
    int& m_Deletions;
};
