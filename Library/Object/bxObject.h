#pragma once

#include <wx/list.h>
#include <wx/object.h>

// Root of every object of the library. Adds nothing to wxObject but a name in
// the run-time class information, so that objects can be made by class name.
class bxObject : public wxObject
{
public:
    bxObject() = default;
    ~bxObject() override = default;

private:
    wxDECLARE_DYNAMIC_CLASS(bxObject);
};

// Typed list of bxObject*. Owns its elements only when the owner turns on
// DeleteContents; then removing a node deletes the object.
WX_DECLARE_LIST(bxObject, bxObjectList);
