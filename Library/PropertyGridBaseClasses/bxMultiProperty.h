#pragma once

#include "bxProperty.h"

#include <wx/arrstr.h>

class bxObjectWithProperties;

// Base of the composite properties: several named numbers under one
// property, shown as one summary row with a child row per number. A child is
// known by its child name, the property's name, "." and the child label
// ("Position.X"); objects find the property by a child name, and the grid
// names the child rows the same way.
//
// m_IsMulti is true for every composite.
class bxMultiProperty : public bxProperty
{
public:
    bxMultiProperty() { m_IsMulti = true; }
    ~bxMultiProperty() override = default;

    wxString GetColumnString() override;
    bool IsCategory() override;
    // Copying an object leaves its composites as they are: this does nothing
    // in every composite kind.
    virtual void CopyPropertyFrom(bxMultiProperty* other);

    int GetChildrenCount() const { return static_cast<int>(m_ChildLabels.GetCount()); }
    // True when `name` is one of the child names (exact, case-sensitive).
    bool HasLabel(const wxString& name) const;
    // Renames child `index`; an index outside the children does nothing.
    void SetChildLabel(const wxString& label, int index);

    wxArrayString m_ChildLabels; // in child order, not sorted
};
