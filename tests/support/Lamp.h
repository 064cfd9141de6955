#pragma once

#include "bxCategoryProperty.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <wx/string.h>

// A small object with properties for the tests of pools, filters, sorting
// and object lists: a name and a type (texts shown in columns) and a
// universe number, all without a category, so that their names are their
// labels; and an id in the category "Patch" (named "PatchId").
class Lamp : public bxObjectWithProperties
{
public:
    explicit Lamp(const wxString& name = wxString(), const wxString& type = wxString(),
                  unsigned int universe = 0, unsigned int id = 0)
    {
        SetObjectName("Lamp");
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, bxPROPERTY_COLUMN, name));
        AddProperty(m_Type.Init(this, "Type", wxPG_LABEL, bxPROPERTY_COLUMN, type));
        AddProperty(m_Universe.Init(this, "Universe", wxPG_LABEL, 0, universe));
        AddProperty(m_Patch.Init(this, "Patch"));
        AddProperty(m_Id.Init(this, "Id", wxPG_LABEL, 0, id));
    }

    bxStringProperty m_Name;
    bxStringProperty m_Type;
    bxUIntProperty m_Universe;
    bxCategoryProperty m_Patch;
    bxUIntProperty m_Id;
};
