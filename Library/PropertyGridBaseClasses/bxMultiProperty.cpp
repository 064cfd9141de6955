/*
 * Matches child names of the form name, dot, child label, and renames children by index.
 */
#include "bxMultiProperty.h"

wxString bxMultiProperty::GetColumnString()
{
    return GetValueString(nullptr);
}

bool bxMultiProperty::IsCategory()
{
    return false;
}

void bxMultiProperty::CopyPropertyFrom(bxMultiProperty*) {}

bool bxMultiProperty::HasLabel(const wxString& name) const
{
    // name == m_Name + "." + label, without building each child name.
    const size_t prefix = m_Name.length();
    // The length check keeps name[prefix] in range: against "Position", "Position.X" passes and
    // "PositionX" fails.
    if (name.length() < prefix + 1 || name[prefix] != '.' || !name.StartsWith(m_Name))
        return false;
    return m_ChildLabels.Index(name.Mid(prefix + 1), true) != wxNOT_FOUND;
}

void bxMultiProperty::SetChildLabel(const wxString& label, int index)
{
    if (index >= 0 && index < GetChildrenCount())
        m_ChildLabels[index] = label;
}
