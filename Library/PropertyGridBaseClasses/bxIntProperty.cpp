/*
 * Builds the signed 32-bit property on the shared integer base, which supplies the value, limits,
 * text forms and uniqueness search; only the grid row is built here.
 */
#include "bxIntProperty.h"

#include "bxGridEditors.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxIntProperty, bxObject);

bxIntProperty::bxIntProperty()
{
    // Default row name wxPG_LABEL_STRING; the value stays 0 and the limits stay the whole int
    // range.
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxIntProperty::bxIntProperty(bxObjectWithProperties* owner, const wxString& label,
                             const wxString& name, int flags, int value)
{
    Init(owner, label, name, flags, value);
}

bxIntProperty* bxIntProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                   const wxString& name, int flags, int value)
{
    InitValue(owner, label, name, flags, value);
    return this;
}

bxIntProperty& bxIntProperty::operator=(const bxIntProperty& other)
{
    AssignFrom(other);
    return *this;
}

wxPGProperty* bxIntProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    // Needed before any grid exists, or the spin-control editor pointer is still null.
    bxEnsureGridEditors();
    auto* row = new wxIntProperty(m_Label, m_Name, static_cast<long>(m_Value));
    row->SetEditor(wxPGEditor_SpinCtrl);
    // With a null grid the row is returned unattached, for the caller to place.
    if (grid)
        grid->Append(row);
    return row;
}
