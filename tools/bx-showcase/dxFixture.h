#pragma once

#include "bxCategoryProperty.h"
#include "bxColorProperty.h"
#include "bxEnumProperty.h"
#include "bxMultiFloatProperty.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

class bxPool;

// A lighting fixture of the showcase's rig, with a property of each kind the
// library has: its name, type (a choice), read-only serial number, universe,
// DMX address (kept unique within the rig's pool), colour, and pan and tilt
// as one composite.
//
// Property names are the category followed by the label: "GeneralName",
// "GeneralType", "GeneralSerial", "PatchUniverse", "PatchAddress",
// "LookColour", "LookPosition" (children "LookPosition.Pan", ".Tilt").
// Its XML element is "Fixture".
class dxFixture : public bxObjectWithProperties
{
public:
    // The types, in alphabetical order, so that sorting by the type's value
    // sorts by its name.
    static const wxArrayString& TypeNames();
    // The element name of a fixture in a file.
    static constexpr const char* ELEMENT = "Fixture";
    static constexpr const char* POSITION = "LookPosition";

    // A fixture shown in `grid` while it is selected (may be null).
    explicit dxFixture(bxPropertyGrid* grid = nullptr);

    // The texts that lists and filters read. A fixture also answers to the
    // short names, in any case: "Name", "Type", "Serial", "Universe",
    // "Address", "Colour", "Position", so that a filter such as
    // "universe>3" needs no alias. The position reads "pan / tilt" in
    // degrees, as the list shows it; every other property gives its own
    // column text.
    wxString GetPropertyColumnStringByName(const wxString& name) override;

    // Keeps the address unique among the objects of `pool` (null: nowhere).
    void SetPool(bxPool* pool);

    bxCategoryProperty m_General;
    bxStringProperty m_Name;
    bxEnumProperty m_Type;
    bxStringProperty m_Serial;
    bxCategoryProperty m_Patch;
    bxUIntProperty m_Universe;
    bxUIntProperty m_Address;
    bxCategoryProperty m_Look;
    bxColorProperty m_Colour;
    bxMultiFloatProperty m_Position;
};
