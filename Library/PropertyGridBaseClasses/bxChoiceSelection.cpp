/*
 * Offers the shared selection steps as static functions. AtPosition builds a triple of value,
 * position and label from a list, and RefreshChoices hands the list to an owning object's
 * GetNewChoices.
 */
#include "bxChoiceSelection.h"

#include "bxObjectWithProperties.h"

bxChoiceSelection bxChoiceSelection::AtPosition(const wxPGChoices& choices, int index)
{
    const bool valid = index >= 0 && index < static_cast<int>(choices.GetCount());
    wxASSERT_MSG(valid, "(int)m_Choices.GetCount() > (unsigned int)m_Index");
    // The invalid index is kept in the result, next to value 0.
    if (!valid)
        return {0, index, wxString()};
    return {choices.GetValue(index), index, choices.GetLabel(index)};
}

void bxChoiceSelection::RefreshChoices(wxObject* owner, bxProperty* property, wxPGChoices* choices)
{
    if (auto* object = wxDynamicCast(owner, bxObjectWithProperties))
        object->GetNewChoices(property, choices);
}
