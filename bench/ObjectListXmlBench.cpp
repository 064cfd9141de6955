// Saving and loading 10,000 objects as XML, beside the floor of the toolkit
// used directly for the same document: building the same elements and
// attributes by hand from the objects' values and writing them; parsing
// the document and setting the same values by hand into new objects.
// Goal: at most 1.5x the floor each way.
#include "BenchFixture.h"
#include "bxPool.h"

#include <benchmark/benchmark.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace
{
// Times writing and reading 10,000 fixtures as XML through the library's pool save and load, each
// beside a hand-built version of the same work. All four benchmarks share one rig, which TheRig
// builds on first use. Both loads parse the text produced by SavedByTheLibrary, so the floor and
// the library read exactly the same document. The save benchmarks report the written length in a
// bytes counter, so their outputs can be compared by size.
constexpr std::size_t kObjects = 10000;

// The rig is a function-local static: its kObjects fixtures are built on the first call only, and
// every later benchmark reuses them.
PooledRig& TheRig()
{
    static PooledRig rig(kObjects);
    return rig;
}

// Serializes the whole document into an in-memory string, so no file access is timed.
wxString Write(wxXmlDocument& document)
{
    wxStringOutputStream out;
    document.Save(out);
    return out.GetString();
}

wxString SavedByTheLibrary()
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Rig"));
    bxObjectWithProperties::SaveObjectsToXml(document.GetRoot(), TheRig().pool.GetPool());
    return Write(document);
}

void BM_SaveFloor(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        wxXmlDocument document;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Rig");
        document.SetRoot(root);
        const auto& objects = TheRig().objects;
        // Walking the objects backwards and inserting each element before the current first child
        // leaves the children in the rig's forward order.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            const BenchFixture& fixture = **it;
            auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "Fixture");
            root->InsertChild(element, root->GetChildren());
            element->AddAttribute("Name", fixture.m_Name.m_Value);
            element->AddAttribute("Type", fixture.m_Type.m_Value);
            auto* patch = new wxXmlNode(wxXML_ELEMENT_NODE, "Patch");
            element->AddChild(patch);
            patch->AddAttribute("Universe", wxString::Format("%d", fixture.m_Universe.m_Value));
            patch->AddAttribute("Address", wxString::Format("%d", fixture.m_Address.m_Value));
        }
        // Only the last round's length is kept, for comparison with the counter BM_Save reports.
        bytes = Write(document).length();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Save(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = SavedByTheLibrary().length();
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadFloor(benchmark::State& state)
{
    // The text is produced once, outside the loop, so only parsing and building the objects are
    // timed.
    const wxString text = SavedByTheLibrary();
    for (auto _ : state)
    {
        wxStringInputStream in(text);
        wxXmlDocument document(in);
        std::vector<std::unique_ptr<BenchFixture>> loaded;
        for (wxXmlNode* element = document.GetRoot()->GetChildren(); element;
             element = element->GetNext())
        {
            // Root children with any other name are skipped, matching the factory in BM_Load,
            // which returns null for them.
            if (element->GetName() != "Fixture")
                continue;
            auto fixture = std::make_unique<BenchFixture>();
            fixture->m_Name.m_Value = element->GetAttribute("Name");
            fixture->m_Type.m_Value = element->GetAttribute("Type");
            for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
                if (child->GetName() == "Patch")
                {
                    long number = 0;
                    child->GetAttribute("Universe").ToLong(&number);
                    fixture->m_Universe.m_Value = static_cast<unsigned int>(number);
                    child->GetAttribute("Address").ToLong(&number);
                    fixture->m_Address.m_Value = static_cast<unsigned int>(number);
                }
            loaded.push_back(std::move(fixture));
        }
        // Keeps the loaded vector observable, so the loop body is not optimized away.
        benchmark::DoNotOptimize(loaded.size());
    }
}

void BM_Load(benchmark::State& state)
{
    const wxString text = SavedByTheLibrary();
    for (auto _ : state)
    {
        wxStringInputStream in(text);
        wxXmlDocument document(in);
        bxPool loaded(static_cast<int>(kObjects));
        // The factory creates a BenchFixture for each element named Fixture and returns null for
        // any other name.
        bxObjectWithProperties::LoadObjectsFromXml(
            document.GetRoot(), &loaded,
            [](wxXmlNode* element) -> bxObjectWithProperties*
            { return element->GetName() == "Fixture" ? new BenchFixture : nullptr; });
        loaded.RemoveAll(false, true, false);
    }
}
} // namespace

BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
