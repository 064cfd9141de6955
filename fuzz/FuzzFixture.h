#pragma once

#include "bxBoolProperty.h"
#include "bxCategoryProperty.h"
#include "bxFloatProperty.h"
#include "bxIntProperty.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <wx/string.h>

// An object with a property of every scalar kind, some before a category and
// some in it, for the fuzzers of filters and object lists.
class FuzzFixture : public bxObjectWithProperties
{
public:
    FuzzFixture(const wxString& name = "", const wxString& type = "", unsigned int universe = 0,
                int offset = 0, float level = 0, bool on = false)
    {
        SetObjectName("Fixture");
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, bxPROPERTY_COLUMN, name));
        AddProperty(m_Type.Init(this, "Type", wxPG_LABEL, bxPROPERTY_COLUMN, type));
        AddProperty(m_Patch.Init(this, "Patch"));
        AddProperty(m_Universe.Init(this, "Universe", wxPG_LABEL, 0, universe));
        AddProperty(m_Offset.Init(this, "Offset", wxPG_LABEL, 0, offset));
        AddProperty(m_Level.Init(this, "Level", wxPG_LABEL, 0, level));
        AddProperty(m_On.Init(this, "On", wxPG_LABEL, 0, on));
        m_Universe.SetMinAndMax(0, 32767);
    }

    bxStringProperty m_Name, m_Type;
    bxCategoryProperty m_Patch;
    bxUIntProperty m_Universe;
    bxIntProperty m_Offset;
    bxFloatProperty m_Level;
    bxBoolProperty m_On;
};
