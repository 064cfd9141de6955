#include "dxFixture.h"

#include <wx/intl.h>

namespace
{
wxPGChoices TypeChoices()
{
    wxPGChoices choices;
    const wxArrayString& names = dxFixture::TypeNames();
    for (size_t i = 0; i < names.size(); ++i)
        choices.Add(names[i], static_cast<int>(i));
    return choices;
}

wxArrayString PositionLabels()
{
    wxArrayString labels;
    labels.Add("Pan");
    labels.Add("Tilt");
    return labels;
}
} // namespace

const wxArrayString& dxFixture::TypeNames()
{
    static const wxArrayString names = []
    {
        wxArrayString list;
        for (const char* name : {"Beam", "Dimmer", "LED Bar", "Profile", "Spot", "Strobe", "Wash"})
            list.Add(name);
        return list;
    }();
    return names;
}

dxFixture::dxFixture(bxPropertyGrid* grid) : bxObjectWithProperties(grid)
{
    // Labels are names in files and filters: they stay untranslated.
    SetObjectName(ELEMENT);
    AddProperty(m_General.Init(this, "General"));
    AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, bxPROPERTY_COLUMN, wxString()));
    m_Name.SetMaxStringLength(64);
    AddProperty(m_Type.Init(this, "Type", TypeChoices(), wxPG_LABEL, bxPROPERTY_COLUMN, 0));
    AddProperty(m_Serial.Init(this, "Serial", wxPG_LABEL, bxPROPERTY_READONLY | bxPROPERTY_COLUMN,
                              wxString()));
    AddProperty(m_Patch.Init(this, "Patch"));
    AddProperty(m_Universe.Init(this, "Universe", wxPG_LABEL, bxPROPERTY_COLUMN, 1));
    m_Universe.SetMinAndMax(1, 63999);
    // An address on the whole rig, not within a universe: unique among all
    // fixtures, so it goes beyond 512.
    AddProperty(
        m_Address.Init(this, "Address", wxPG_LABEL, bxPROPERTY_COLUMN | bxPROPERTY_UNIQUE, 1));
    m_Address.SetMinAndMax(1, 16777215);
    AddProperty(m_Look.Init(this, "Look"));
    AddProperty(m_Colour.Init(this, "Colour", wxPG_LABEL, bxPROPERTY_COLUMN, *wxWHITE));
    AddProperty(m_Position.Init(this, "Position", PositionLabels(), bxPROPERTY_COLUMN));
}

wxString dxFixture::GetPropertyColumnStringByName(const wxString& name)
{
    if (name == m_Position.GetName())
        return wxString::Format("%s / %s", wxString::FromCDouble(m_Position.GetValue(0), 1),
                                wxString::FromCDouble(m_Position.GetValue(1), 1));
    return bxObjectWithProperties::GetPropertyColumnStringByName(name);
}

void dxFixture::SetPool(bxPool* pool)
{
    m_Address.SetPool(pool);
}
