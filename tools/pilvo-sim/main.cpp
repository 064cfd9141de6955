// pilvo-sim: runs a program with simulated Pilvo USB devices.
//
// The devices live in a umockdev testbed: the program, run under umockdev's
// preload library, sees them in /sys and /dev, receives their uevents and
// reaches them through hidraw ioctls, which SimHidrawNode answers. The program
// needs no option or variable of its own for this. The simulator is steered
// over a control socket (SimCommands), since the program may use standard
// input itself.
#include "SimBench.h"
#include "SimCommands.h"
#include "SimControlServer.h"
#include "SimOptions.h"
#include "SimProgram.h"
#include "SimRecord.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr char kUmockdevPreload[] = "libumockdev-preload.so.0";
constexpr char kOwnPreload[] = "libpilvo-sim-preload.so";

bool UnderUmockdevPreload()
{
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "libumockdev-preload");
}

std::string Prepend(const char* first, const char* rest)
{
    return rest && *rest ? std::string(first) + ":" + rest : std::string(first);
}

// The umockdev library sends uevents only from a process under its preload
// library, so the simulator starts itself again under it. The preloaded
// library comes before the AddressSanitizer runtime in an instrumented
// build, which that runtime refuses unless told otherwise; the option is
// inherited by the program, which may be instrumented as well.
void RestartUnderPreload(char** argv)
{
    setenv("LD_PRELOAD", Prepend(kUmockdevPreload, std::getenv("LD_PRELOAD")).c_str(), 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    if (!asan || !std::strstr(asan, "verify_asan_link_order"))
    {
        const std::string options = std::string(asan && *asan ? asan : "") +
                                    (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "pilvo-sim: cannot restart under %s: %s\n", kUmockdevPreload,
                 std::strerror(errno));
    std::exit(127);
}

std::string OwnDirectory()
{
    gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
    gchar* directory = g_path_get_dirname(executable ? executable : ".");
    std::string result(directory);
    g_free(directory);
    g_free(executable);
    return result;
}

// The simulator's environment, with the control socket's path and this
// simulator's preload library in front of umockdev's.
gchar** ProgramEnvironment(const std::string& control)
{
    gchar** environment = g_get_environ();
    environment = g_environ_setenv(environment, "PILVO_SIM_CONTROL", control.c_str(), TRUE);
    const std::string preload = OwnDirectory() + "/" + kOwnPreload;
    return g_environ_setenv(
        environment, "LD_PRELOAD",
        Prepend(preload.c_str(), g_environ_getenv(environment, "LD_PRELOAD")).c_str(), TRUE);
}
} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    std::string error;
    if (!SimOptions::Parse(argc, argv, options, error))
    {
        std::fprintf(stderr, "pilvo-sim: %s\n%s", error.c_str(), SimOptions::Usage().c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(SimOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!UnderUmockdevPreload())
        RestartUnderPreload(argv);

    SimBench bench(options.vendor, options.product);
    if (options.noUevents)
        bench.BlockUevents();
    for (int index = 0; index < options.devices; ++index)
    {
        std::vector<uint8_t> record = index < static_cast<int>(options.records.size())
                                          ? options.records[index]
                                          : SimRecord::Default(index);
        if (!bench.AddDevice(std::move(record), !options.unplugged, options.denied, error))
        {
            std::fprintf(stderr, "pilvo-sim: %s\n", error.c_str());
            return 1;
        }
    }

    SimProgram program(options.stay);
    SimCommands commands(bench, program);
    const std::string control =
        options.control.empty() ? bench.RootDir() + "/pilvo-sim.sock" : options.control;
    SimControlServer server(control, [&commands](const std::string& line)
                            { return commands.Execute(line); });
    if (!server.Start(error))
    {
        std::fprintf(stderr, "pilvo-sim: %s\n", error.c_str());
        return 1;
    }

    gchar** environment = ProgramEnvironment(control);
    const bool started = program.Start(options.program, environment, error);
    g_strfreev(environment);
    if (!started)
    {
        std::fprintf(stderr, "pilvo-sim: %s\n", error.c_str());
        return 127;
    }
    return program.Run();
}
