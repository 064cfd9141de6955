// What a user waits for in bx-showcase and its filter controls, each beside
// its floor:
//
// - With 100,000 fixtures in the rig, the list showing the matches of a newly
//   typed filter, from the end of the pause (the control takes the text and
//   reports) to the list drawn on the screen: both filters, the virtual list's
//   new rows, the summary. Goal: below 100 ms. The floor finds the same
//   fixtures with a hand-written loop over their values and gives the same
//   virtual list the same number of rows.
// - The completion options for a typed word among 1,000 words and aliases.
//   Goal: below 1 ms. The floor is the same prefix test in a hand-written
//   loop over the same words.
//
// It opens windows, so it needs a display:
//   tests/support/with-display build/bench/ShowcaseBench
#include "bxFilterComboBox.h"
#include "bxFilterComboCtrl.h"
#include "dxFixture.h"
#include "dxFixtureListView.h"
#include "dxShowcaseFrame.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

namespace
{
constexpr int RIG_SIZE = 100000;
constexpr int WORDS = 1000;

dxShowcaseFrame* g_Frame = nullptr;

// The debounce has ended with `filter` in the field: the control takes it in
// and reports (as its Refresh button does), the frame filters and fills the
// list, and the list is drawn.
void ShowMatches(benchmark::State& state, const wxString& filter)
{
    bxFilterComboCtrl* control = g_Frame->GetFilterCtrl();
    control->GetTextCtrl()->ChangeValue(filter);
    control->GetTextCtrl()->SetInsertionPointEnd();
    wxCommandEvent refresh(wxEVT_BUTTON, bxFilterComboCtrl::ID_FILTER_REFRESH);
    refresh.SetEventObject(control->GetRefreshButton());
    for (auto _ : state)
    {
        control->GetEventHandler()->ProcessEvent(refresh);
        g_Frame->GetList()->Update();
    }
    state.counters["shown"] = static_cast<double>(g_Frame->GetList()->GetItemCount());
}

// The same fixtures found by hand: their values read directly, no filter.
template <typename Test> void FloorShowMatches(benchmark::State& state, Test passes)
{
    dxFixtureListView* list = g_Frame->GetList();
    std::vector<bxObjectWithProperties*> rows;
    for (auto _ : state)
    {
        rows.clear();
        for (bxObjectWithProperties* object : *g_Frame->GetRig().GetPool())
            if (passes(*static_cast<dxFixture*>(object)))
                rows.push_back(object);
        list->SetRows(rows);
        list->Update();
    }
    state.counters["shown"] = static_cast<double>(rows.size());
}

void BM_ShowMatches_Word(benchmark::State& state)
{
    ShowMatches(state, "spot");
}
void BM_Floor_Word(benchmark::State& state)
{
    // What a word searches: the aliased properties' texts (name and type)
    // joined, in any case.
    FloorShowMatches(state,
                     [](dxFixture& fixture)
                     {
                         const wxString text =
                             fixture.m_Name.m_Value + fixture.m_Type.GetColumnString();
                         return text.Lower().Contains("spot");
                     });
}
void BM_ShowMatches_TypeEquals(benchmark::State& state)
{
    ShowMatches(state, "Type==Spot");
}
void BM_Floor_TypeEquals(benchmark::State& state)
{
    FloorShowMatches(state, [](dxFixture& fixture) { return fixture.m_Type.GetValue() == 4; });
}
void BM_ShowMatches_UniverseAbove(benchmark::State& state)
{
    ShowMatches(state, "Universe>100");
}
void BM_ShowMatches_TwoBlocks(benchmark::State& state)
{
    ShowMatches(state, "spot, Address<50000");
}
void BM_ShowMatches_Everything(benchmark::State& state)
{
    ShowMatches(state, "");
}

// 1,000 words ("Spot 1" to "Wash 143") and the aliases; a typed word that
// starts 143 of them.
std::vector<wxString> CompletionWords()
{
    std::vector<wxString> words;
    const wxArrayString& types = dxFixture::TypeNames();
    for (int i = 0; i < WORDS; ++i)
        words.push_back(wxString::Format("%s %d", types[i % types.size()],
                                         static_cast<int>(i / types.size() + 1)));
    return words;
}

bxFilterComboCtrl* MakeCompletingControl()
{
    static bxObjectWithPropertiesPool empty;
    auto* control = new bxFilterComboCtrl(g_Frame, wxID_ANY, &empty, wxString(), true, false);
    for (const char* alias : {"Name", "Type", "Serial", "Universe", "Address"})
        control->AddAlias(alias, alias);
    for (const wxString& word : CompletionWords())
        control->AddWord(word);
    control->Hide();
    return control;
}

void BM_CompletionOptions(benchmark::State& state)
{
    bxFilterComboCtrl* control = MakeCompletingControl();
    for (auto _ : state)
        benchmark::DoNotOptimize(control->GetAutoCorrectOptions("spo"));
    state.counters["options"] = static_cast<double>(control->GetAutoCorrectOptions("spo").size());
    control->Destroy();
}
void BM_Floor_CompletionOptions(benchmark::State& state)
{
    std::vector<std::wstring> words;
    for (const wxString& word : CompletionWords())
        words.push_back(word.ToStdWstring());
    for (const char* alias : {"Name", "Type", "Serial", "Universe", "Address"})
        words.push_back(wxString(alias).ToStdWstring());
    const std::wstring typed = L"spo";
    for (auto _ : state)
    {
        std::vector<std::wstring> options;
        for (const std::wstring& word : words)
        {
            bool starts = word.size() >= typed.size();
            for (size_t i = 0; starts && i < typed.size(); ++i)
                starts = std::towlower(word[i]) == static_cast<wint_t>(typed[i]);
            if (starts)
                options.push_back(word);
        }
        benchmark::DoNotOptimize(options);
    }
}
// The whole completion a pause ends with: options, and the field showing
// the suggestion in grey.
void BM_AutoComplete(benchmark::State& state)
{
    bxFilterComboCtrl* control = MakeCompletingControl();
    for (auto _ : state)
        control->AutoComplete("spo");
    control->Destroy();
}
void BM_ComboBoxAutoComplete(benchmark::State& state)
{
    static bxObjectWithPropertiesPool empty;
    auto* box = new bxFilterComboBox(g_Frame, wxID_ANY, &empty, wxString(), nullptr, true);
    for (const wxString& word : CompletionWords())
        box->AddWord(word);
    box->Hide();
    for (auto _ : state)
        box->AutoComplete("Spo");
    box->Destroy();
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

BENCHMARK(BM_ShowMatches_Word)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Word)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMatches_TypeEquals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_TypeEquals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMatches_UniverseAbove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMatches_TwoBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMatches_Everything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletionOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_CompletionOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoComplete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComboBoxAutoComplete)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A failed assertion ends the run with its message; a dialog would wait.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString&, const wxString& condition,
           const wxString& message)
        {
            std::fprintf(stderr, "%s:%d: assertion %s failed: %s\n",
                         static_cast<const char*>(file.utf8_str()), line,
                         static_cast<const char*>(condition.utf8_str()),
                         static_cast<const char*>(message.utf8_str()));
            std::abort();
        });
    g_Frame = new dxShowcaseFrame("bench");
    g_Frame->Show();
    g_Frame->Generate(RIG_SIZE);
    wxYield();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_Frame->Destroy();
    wxYield();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
