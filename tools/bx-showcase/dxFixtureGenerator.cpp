#include "dxFixtureGenerator.h"

#include "bxPool.h"
#include "dxFixture.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The number at the end of a name ("Spot 17" gives 17), 0 when none.
unsigned long TrailingNumber(const wxString& name)
{
    unsigned long number = 0;
    name.AfterLast(' ').ToULong(&number);
    return number;
}

// Bits that look random but depend on the fixture's number only, so that
// fixture 17 is the same whichever batch made it.
std::uint32_t Scramble(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    value ^= value >> 16;
    return value;
}
} // namespace

int dxGenerateFixtures(bxPool* rig, int count, const std::function<dxFixture*()>& make)
{
    unsigned long number = 0;
    unsigned int address = 0;
    for (bxObjectWithProperties* object : *rig->GetPool())
    {
        if (auto* fixture = dynamic_cast<dxFixture*>(object))
        {
            number = std::max(number, TrailingNumber(fixture->m_Name.GetValue()));
            number = std::max(number, TrailingNumber(fixture->m_Serial.GetValue()));
            address = std::max(address, fixture->m_Address.GetValue());
        }
    }

    const wxArrayString& types = dxFixture::TypeNames();
    int added = 0;
    for (; added < count && address < 16777215; ++added)
    {
        ++number;
        ++address;
        const std::uint32_t random = Scramble(static_cast<std::uint32_t>(number));
        dxFixture* fixture = make();
        const int type = static_cast<int>((random >> 16) % types.size());
        fixture->m_Name.SetValue(wxString::Format("%s %lu", types[type], number));
        fixture->m_Type.SetValue(type);
        fixture->m_Serial.SetValue(wxString::Format("SN-%06lu", number));
        fixture->m_Universe.SetValue((address - 1) / 512 + 1);
        // A free address by construction: the uniqueness search would walk
        // the whole rig for every new fixture.
        fixture->m_Address.m_Value = address;
        fixture->m_Colour.SetValue(
            wxColour((random >> 8) & 0xff, (random >> 16) & 0xff, (random >> 24) & 0xff));
        fixture->m_Position.SetValue(static_cast<float>((random >> 4) % 540), 0);
        fixture->m_Position.SetValue(static_cast<float>((random >> 12) % 270), 1);
        if (!rig->PushBack(fixture, false, false))
        {
            delete fixture;
            break;
        }
    }
    return added;
}
