/*
 * Implements bxUIntProperty on top of bxIntegerProperty<unsigned int>: the constructors and Init
 * go through InitValue, assignment goes through AssignFrom, and each grid row is a wxUIntProperty.
 */
#include "bxUIntProperty.h"

#include "bxGridEditors.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

wxIMPLEMENT_DYNAMIC_CLASS(bxUIntProperty, bxObject);

bxUIntProperty::bxUIntProperty()
{
    Set(nullptr, wxEmptyString, wxPG_LABEL_STRING, 0);
}

bxUIntProperty::bxUIntProperty(bxObjectWithProperties* owner, const wxString& label,
                               const wxString& name, int flags, unsigned int value)
{
    Init(owner, label, name, flags, value);
}

bxUIntProperty* bxUIntProperty::Init(bxObjectWithProperties* owner, const wxString& label,
                                     const wxString& name, int flags, unsigned int value)
{
    InitValue(owner, label, name, flags, value);
    return this;
}

bxUIntProperty& bxUIntProperty::operator=(const bxUIntProperty& other)
{
    AssignFrom(other);
    return *this;
}

wxPGProperty* bxUIntProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    bxEnsureGridEditors();
    auto* row = new wxUIntProperty(m_Label, m_Name, m_Value);
    // Only base 10 gets the spin control, while the Base attribute still sets the base of every
    // row.
    if (m_Base == 10)
        row->SetEditor(wxPGEditor_SpinCtrl);
    row->SetAttribute("Base", wxVariant(static_cast<long>(m_Base)));
    if (grid)
        grid->Append(row);
    return row;
}

wxString bxUIntProperty::GetHexString(wxPGProperty*)
{
    // "%02X" pads to two digits: 5 gives "05", 255 gives "FF", 4096 gives "1000".
    return wxString::Format("%02X", m_Value);
}
