#pragma once

#include "bxProperty.h"

#include <wx/propgrid/property.h>

class bxObjectWithProperties;

// What the two choice kinds (bxEnumProperty, bxEditEnumProperty) share: the
// selection (value, position, text), the choice list, its refresh through the
// owner's GetNewChoices hook, and undo copies of the selection.
//
// The list shares the data of the wxPGChoices it is given (reference-counted,
// no copy; the toolkit copies on a later write).
class bxChoiceProperty : public bxProperty
{
public:
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* data) override;
    void DeleteUndoProperty(void* data) override;
    int GetAcnValue() override;

    int m_Value = 0;
    int m_Index = 0;
    wxString m_Text;
    wxPGChoices m_Choices;

protected:
    // Owner, label, name and flags, then the choice at `index`, which must be
    // a valid position: otherwise a debug assertion names the condition and
    // nothing is selected (value 0, empty text). m_Changed is not touched.
    void InitChoices(bxObjectWithProperties* owner, const wxString& label,
                     const wxPGChoices& choices, const wxString& name, int flags, int index);
    // Lets the owning object refill the list before it is used; a property
    // without an owner skips it.
    void RefreshChoices();
    // Value, position and text of the choice at a valid position.
    void SelectPosition(int position);
    bool IsChoicePosition(int position) const;
};
