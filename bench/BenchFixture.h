#pragma once

#include "bxCategoryProperty.h"
#include "bxPool.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <memory>
#include <random>
#include <vector>

// The object of the library benchmarks: a fixture of a rig as an engineer
// keeps it, with a name and a type shown in lists and its patch (universe
// and address) in a category.
class BenchFixture : public bxObjectWithProperties
{
public:
    BenchFixture(const wxString& name = "", const wxString& type = "", unsigned int universe = 0,
                 unsigned int address = 1)
    {
        SetObjectName("Fixture");
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, bxPROPERTY_COLUMN, name));
        AddProperty(m_Type.Init(this, "Type", wxPG_LABEL, bxPROPERTY_COLUMN, type));
        AddProperty(m_Patch.Init(this, "Patch"));
        AddProperty(m_Universe.Init(this, "Universe", wxPG_LABEL, 0, universe));
        AddProperty(m_Address.Init(this, "Address", wxPG_LABEL, 0, address));
    }

    bxStringProperty m_Name, m_Type;
    bxCategoryProperty m_Patch;
    bxUIntProperty m_Universe, m_Address;
};

// `count` fixtures of a few types with names, universes and addresses drawn
// from a fixed seed, so every run measures the same rig.
inline std::vector<std::unique_ptr<BenchFixture>> MakeRig(std::size_t count)
{
    static const char* const types[] = {"Spot", "LED Wash", "Dimmer", "Beam", "Strobe"};
    std::mt19937 random(42);
    std::vector<std::unique_ptr<BenchFixture>> rig;
    rig.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const char* type = types[random() % 5];
        rig.push_back(std::make_unique<BenchFixture>(
            wxString::Format("%s %u", type, static_cast<unsigned>(random() % 100000)), type,
            static_cast<unsigned>(random() % 64), static_cast<unsigned>(1 + random() % 512)));
    }
    return rig;
}

// A rig of `count` fixtures, in a pool of just that capacity.
struct PooledRig
{
    explicit PooledRig(std::size_t count) : objects(MakeRig(count)), pool(static_cast<int>(count))
    {
        for (auto& object : objects)
            pool.PushBack(object.get(), false, true);
    }

    std::vector<std::unique_ptr<BenchFixture>> objects;
    bxPool pool;
};
