#pragma once

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

// What every fuzz target shares.

// Stops the run on a broken promise of the code under test; libFuzzer keeps
// the input that broke it.
[[noreturn]] inline void Broken(const char* promise)
{
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// The toolkit's base (strings, XML, the property classes) for the whole run,
// its log silenced; for LLVMFuzzerInitialize.
inline int StartToolkit(int* argc, char*** argv)
{
    static wxInitializer toolkit(*argc, *argv);
    if (!toolkit.IsOk())
        std::abort();
    wxLog::EnableLogging(false);
    return 0;
}
