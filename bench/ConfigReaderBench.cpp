// What reading a configuration file costs, from the ordinary file to the
// largest one the reader takes. A file comes from anywhere, so the worst
// accepted input (MAX_FILE_SIZE bytes) must still read in well under the time
// a user would notice (goal: below 100 ms), and a rejected one no slower.
#include "dxPilvo.h"
#include "dxPilvoConfig.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <string>

namespace
{
std::string DefaultDocument()
{
    dxPilvo pilvo;
    return dxPilvoConfig::ToText(pilvo);
}

// The default document with one attribute padded until the file is as large
// as the reader accepts.
std::string LargestAcceptedDocument()
{
    std::string text = DefaultDocument();
    const std::string marker = "Name=\"";
    const std::size_t at = text.find(marker) + marker.size();
    text.insert(at, dxPilvoConfig::MAX_FILE_SIZE - text.size(), 'x');
    return text;
}

// As deep as the reader refuses, filling the file.
std::string TooDeepDocument()
{
    std::string text = "<PilvoConfig version=\"1.0\">";
    for (int i = 0; i <= dxPilvoConfig::MAX_DEPTH; ++i)
        text += "<a>";
    return text;
}

void ReadAndApply(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        dxPilvoConfig config;
        const auto result = config.ReadText(text);
        dxPilvo pilvo;
        config.ApplyTo(pilvo);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ReadDefaultDocument(benchmark::State& state)
{
    ReadAndApply(state, DefaultDocument());
}
void BM_ReadLargestAcceptedDocument(benchmark::State& state)
{
    ReadAndApply(state, LargestAcceptedDocument());
}
void BM_RejectTooDeepDocument(benchmark::State& state)
{
    ReadAndApply(state, TooDeepDocument());
}
} // namespace

BENCHMARK(BM_ReadDefaultDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLargestAcceptedDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RejectTooDeepDocument)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    wxInitializer toolkit; // strings, XML and the property classes need wx's base
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
