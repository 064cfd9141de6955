/*
 * Holds the selection steps that both choice kinds build on. InitChoices takes the naming and the
 * list, then selects a position; SelectPosition copies the value and label found at that position.
 * RefreshChoices asks the owner to refill the list, and the undo triple saves and restores value,
 * position and text together.
 */
#include "bxChoiceProperty.h"

#include "bxObjectWithProperties.h"

namespace
{
// The saved copy of a selection, for undo.
struct SavedSelection
{
    int value;
    int index;
    wxString text;
};
} // namespace

void* bxChoiceProperty::GetPropertyUndoStruct()
{
    // All three fields are copied, so undo also restores a typed number, whose position is -1 and
    // whose text is its own.
    return new SavedSelection{m_Value, m_Index, m_Text};
}

void bxChoiceProperty::UndoProperty(void* data)
{
    const auto* saved = static_cast<SavedSelection*>(data);
    m_Value = saved->value;
    m_Index = saved->index;
    m_Text = saved->text;
}

void bxChoiceProperty::DeleteUndoProperty(void* data)
{
    delete static_cast<SavedSelection*>(data);
}

int bxChoiceProperty::GetAcnValue()
{
    return m_Value;
}

void bxChoiceProperty::InitChoices(bxObjectWithProperties* owner, const wxString& label,
                                   const wxPGChoices& choices, const wxString& name, int flags,
                                   int index)
{
    Set(owner, label, name, flags);
    m_Choices.Assign(choices);
    const bool valid = IsChoicePosition(index);
    wxASSERT_MSG(valid, "(int)m_Choices.GetCount() > (unsigned int)m_Index");
    // For an invalid index (for example 5 with three choices), the value becomes 0 and the text
    // empty, yet m_Index still records 5.
    if (valid)
        SelectPosition(index);
    else
    {
        m_Value = 0;
        m_Text.clear();
    }
    m_Index = index;
}

void bxChoiceProperty::RefreshChoices()
{
    // wxDynamicCast gives null for a missing owner or one of another class, so the refresh is
    // skipped.
    if (auto* object = wxDynamicCast(m_Owner, bxObjectWithProperties))
        object->GetNewChoices(this, &m_Choices);
}

void bxChoiceProperty::SelectPosition(int position)
{
    m_Index = position;
    m_Value = m_Choices.GetValue(position);
    m_Text = m_Choices.GetLabel(position);
}

bool bxChoiceProperty::IsChoicePosition(int position) const
{
    // With three choices, only positions 0 to 2 pass.
    return position >= 0 && position < static_cast<int>(m_Choices.GetCount());
}
