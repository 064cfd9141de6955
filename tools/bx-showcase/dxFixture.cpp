#include "dxFixture.h"

#include <wx/intl.h>

#include <charconv>
#include <cstdint>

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

// An integer property's text ("%d" of its 32 bits) without the cost of
// formatting through printf, which the filters pay for every fixture.
wxString NumberText(unsigned int value)
{
    char digits[16];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::int32_t>(value)).ptr;
    return wxString::FromAscii(digits, static_cast<size_t>(end - digits));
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
    // The list and the filters ask for these texts of every fixture they
    // show or test, 100,000 of them at a time: a table of the names is
    // several times faster than the walk over the property list.
    using Member = bxProperty* (*)(dxFixture&);
    struct Column
    {
        wxString name;
        wxString shortName;
        Member property;
    };
    static const Column columns[] = {
        {"GeneralName", "Name", [](dxFixture& f) -> bxProperty* { return &f.m_Name; }},
        {"GeneralType", "Type", [](dxFixture& f) -> bxProperty* { return &f.m_Type; }},
        {"GeneralSerial", "Serial", [](dxFixture& f) -> bxProperty* { return &f.m_Serial; }},
        {"LookColour", "Colour", [](dxFixture& f) -> bxProperty* { return &f.m_Colour; }},
    };
    static const wxString universeShort = "Universe";
    static const wxString addressShort = "Address";
    static const wxString positionShort = "Position";
    const auto isShort = [&name](const wxString& shortName)
    { return name.length() == shortName.length() && name.CmpNoCase(shortName) == 0; };

    for (const Column& column : columns)
        if (name == column.name || isShort(column.shortName))
            return column.property(*this)->GetColumnString();
    if (name == m_Universe.m_Name || isShort(universeShort))
        return NumberText(m_Universe.GetValue());
    if (name == m_Address.m_Name || isShort(addressShort))
        return NumberText(m_Address.GetValue());
    if (name == POSITION || isShort(positionShort))
        return wxString::FromCDouble(m_Position.GetValue(0), 1) + " / " +
               wxString::FromCDouble(m_Position.GetValue(1), 1);
    // A child name ("LookPosition.Pan") reads the property before the ".".
    const size_t dot = name.find('.');
    if (dot != wxString::npos)
        return GetPropertyColumnStringByName(name.substr(0, dot));
    // Any other name is no property of a fixture, unless it names a category.
    if (name != m_General.m_Name && name != m_Patch.m_Name && name != m_Look.m_Name)
        return wxString();
    return bxObjectWithProperties::GetPropertyColumnStringByName(name);
}

void dxFixture::SetPool(bxPool* pool)
{
    m_Address.SetPool(pool);
}
