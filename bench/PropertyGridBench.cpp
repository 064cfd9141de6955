// What editing many objects together costs in the property grid: showing
// them (the rebuild of the merged rows), applying one edit to all of them and
// undoing it, and selecting them all into the grid. Each runs beside its
// floor, the same work done by hand with the toolkit alone, in the same run.
// Needs a display: tests/support/with-display build/bench/PropertyGridBench
#include "bxBoolProperty.h"
#include "bxFloatProperty.h"
#include "bxObjectWithProperties.h"
#include "bxPropertyGrid.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"
#include "bxUndoController.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

namespace
{
constexpr int KINDS = 4;
constexpr int EACH = 5; // 20 properties: 5 of each kind

// A fixture with 20 properties, all objects holding the same values, so that
// the merge has to look at every one of them (the worst case).
class Fixture : public bxObjectWithProperties
{
public:
    explicit Fixture(bxPropertyGrid* grid = nullptr) : bxObjectWithProperties(grid)
    {
        for (int i = 0; i < EACH; ++i)
        {
            AddProperty(
                m_Numbers[i].Init(this, wxString::Format("Number %d", i), wxPG_LABEL, 0, i));
            AddProperty(
                m_Texts[i].Init(this, wxString::Format("Text %d", i), wxPG_LABEL, 0, "same"));
            AddProperty(
                m_Levels[i].Init(this, wxString::Format("Level %d", i), wxPG_LABEL, 0, 0.5f));
            AddProperty(
                m_Switches[i].Init(this, wxString::Format("Switch %d", i), wxPG_LABEL, 0, true));
        }
    }

    std::array<bxUIntProperty, EACH> m_Numbers;
    std::array<bxStringProperty, EACH> m_Texts;
    std::array<bxFloatProperty, EACH> m_Levels;
    std::array<bxBoolProperty, EACH> m_Switches;
};

class Host
{
public:
    Host()
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(500, 700));
        m_Grid = new bxPropertyGrid(m_Frame, wxID_ANY);
        m_Grid->m_RefreshTimer.Stop(); // the benchmark rebuilds by itself
        m_Plain = new wxPropertyGrid(m_Frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Grid, 1, wxEXPAND);
        sizer->Add(m_Plain, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
    }
    ~Host() { m_Frame->Destroy(); }

    wxFrame* m_Frame;
    bxPropertyGrid* m_Grid;
    wxPropertyGrid* m_Plain;
};

std::vector<std::unique_ptr<Fixture>> MakeFixtures(int count, bxPropertyGrid* grid = nullptr)
{
    std::vector<std::unique_ptr<Fixture>> fixtures;
    fixtures.reserve(count);
    for (int i = 0; i < count; ++i)
        fixtures.push_back(std::make_unique<Fixture>(grid));
    return fixtures;
}

void BM_RebuildMergedRows(benchmark::State& state)
{
    Host host;
    auto fixtures = MakeFixtures(static_cast<int>(state.range(0)));
    for (auto& fixture : fixtures)
        host.m_Grid->AddToPropertyGrid(fixture.get());
    for (auto _ : state)
        host.m_Grid->UpdatePropertyListFromPool();
    state.SetComplexityN(state.range(0));
}

// The floors of the rebuild: the same 20 rows put into a wxPropertyGrid
// directly and merged over the objects by hand, once comparing each object's
// value with the row's through the toolkit's own value type (a variant, as a
// program using the toolkit alone would), once comparing the typed values
// themselves (the least work any merge can do).
template <bool TOOLKIT> void FillRowsDirectly(benchmark::State& state)
{
    Host host;
    auto fixtures = MakeFixtures(static_cast<int>(state.range(0)));
    wxPropertyGrid* grid = host.m_Plain;
    auto differs = [](wxPGProperty* row, const auto& mine, const auto& theirs, auto asVariant)
    {
        if (TOOLKIT ? row->GetValue() != asVariant(mine) : !(mine == theirs))
            row->SetValueToUnspecified();
    };
    auto asLong = [](unsigned int value) { return wxVariant(static_cast<long>(value)); };
    auto asText = [](const wxString& value) { return wxVariant(value); };
    auto asDouble = [](float value) { return wxVariant(static_cast<double>(value)); };
    auto asBool = [](bool value) { return wxVariant(value); };
    for (auto _ : state)
    {
        grid->Freeze();
        grid->Clear();
        const Fixture& first = *fixtures.front();
        for (int i = 0; i < EACH; ++i)
        {
            wxPGProperty* number = grid->Append(new wxUIntProperty(first.m_Numbers[i].GetLabel(),
                                                                   first.m_Numbers[i].GetName(),
                                                                   first.m_Numbers[i].m_Value));
            wxPGProperty* text = grid->Append(new wxStringProperty(
                first.m_Texts[i].GetLabel(), first.m_Texts[i].GetName(), first.m_Texts[i].m_Value));
            wxPGProperty* level = grid->Append(new wxFloatProperty(first.m_Levels[i].GetLabel(),
                                                                   first.m_Levels[i].GetName(),
                                                                   first.m_Levels[i].m_Value));
            wxPGProperty* on = grid->Append(new wxBoolProperty(first.m_Switches[i].GetLabel(),
                                                               first.m_Switches[i].GetName(),
                                                               first.m_Switches[i].m_Value));
            for (const auto& fixture : fixtures)
            {
                differs(number, fixture->m_Numbers[i].m_Value, first.m_Numbers[i].m_Value, asLong);
                differs(text, fixture->m_Texts[i].m_Value, first.m_Texts[i].m_Value, asText);
                differs(level, fixture->m_Levels[i].m_Value, first.m_Levels[i].m_Value, asDouble);
                differs(on, fixture->m_Switches[i].m_Value, first.m_Switches[i].m_Value, asBool);
            }
        }
        grid->Thaw();
    }
}

void BM_FloorMergeThroughToolkitValues(benchmark::State& state)
{
    FillRowsDirectly<true>(state);
}

void BM_FloorMergeTypedValues(benchmark::State& state)
{
    FillRowsDirectly<false>(state);
}

// One edit of a row applied to every object, recorded, announced (the queued
// announcements are delivered), and undone.
void BM_EditAndUndo(benchmark::State& state)
{
    Host host;
    bxUndoController undo;
    host.m_Grid->m_UndoController = &undo;
    auto fixtures = MakeFixtures(static_cast<int>(state.range(0)));
    for (auto& fixture : fixtures)
        host.m_Grid->AddToPropertyGrid(fixture.get());
    host.m_Grid->UpdatePropertyListFromPool();
    wxPGProperty* row = host.m_Grid->GetPropertyByName("Number 3");
    long value = 100;
    for (auto _ : state)
    {
        host.m_Grid->ChangePropertyValue(row, wxVariant(++value));
        undo.Undo();
        wxTheApp->ProcessPendingEvents();
    }
    state.SetComplexityN(state.range(0));
}

// The floor: the same values set and restored by hand.
void BM_FloorEditAndUndoByHand(benchmark::State& state)
{
    auto fixtures = MakeFixtures(static_cast<int>(state.range(0)));
    std::vector<unsigned int> saved(fixtures.size());
    unsigned int value = 100;
    for (auto _ : state)
    {
        ++value;
        for (size_t i = 0; i < fixtures.size(); ++i)
        {
            saved[i] = fixtures[i]->m_Numbers[3].m_Value;
            fixtures[i]->m_Numbers[3].m_Value = value;
        }
        for (size_t i = 0; i < fixtures.size(); ++i)
            fixtures[i]->m_Numbers[3].m_Value = saved[i];
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

// Select all, then deselect all: each object puts itself into the grid and
// takes itself out again.
void BM_SelectAllIntoTheGrid(benchmark::State& state)
{
    Host host;
    auto fixtures = MakeFixtures(static_cast<int>(state.range(0)), host.m_Grid);
    for (auto _ : state)
    {
        for (auto& fixture : fixtures)
            fixture->Select(true, false, 0);
        for (auto& fixture : fixtures)
            fixture->Select(false, false, 0);
    }
    state.SetComplexityN(state.range(0));
}

// The floor: the same objects put into a hash set and a list and taken out.
void BM_FloorSelectIntoAHashSet(benchmark::State& state)
{
    auto fixtures = MakeFixtures(static_cast<int>(state.range(0)));
    std::unordered_set<const Fixture*> shown;
    std::vector<const Fixture*> order;
    for (auto _ : state)
    {
        for (auto& fixture : fixtures)
            if (shown.insert(fixture.get()).second)
                order.push_back(fixture.get());
        for (auto& fixture : fixtures)
            shown.erase(fixture.get());
        order.clear();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_RebuildMergedRows)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorMergeThroughToolkitValues)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorMergeTypedValues)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditAndUndo)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorEditAndUndoByHand)
    ->RangeMultiplier(2)
    ->Range(1000, 16000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAllIntoTheGrid)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSelectIntoAHashSet)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

namespace
{
class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(
            stderr,
            "cannot start the toolkit (is DISPLAY set? run under tests/support/with-display)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
