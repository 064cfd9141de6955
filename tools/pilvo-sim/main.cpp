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
#include "SimRecord.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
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

struct Run
{
    GMainLoop* loop = nullptr;
    GPid pid = 0;
    int status = 0;
};

void OnProgramExit(GPid pid, gint status, gpointer data)
{
    auto* run = static_cast<Run*>(data);
    run->status = status;
    g_spawn_close_pid(pid);
    g_main_loop_quit(run->loop);
}

struct Forward
{
    Run* run;
    int signal;
};

// A signal to the simulator is meant for the program; the simulator ends
// when the program does.
gboolean OnSignal(gpointer data)
{
    const auto* forward = static_cast<const Forward*>(data);
    kill(forward->run->pid, forward->signal);
    return G_SOURCE_CONTINUE;
}

int ExitCode(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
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

    Run run;
    SimCommands commands(bench, [&run] { return static_cast<int>(run.pid); });
    const std::string control =
        options.control.empty() ? bench.RootDir() + "/pilvo-sim.sock" : options.control;
    SimControlServer server(control, [&commands](const std::string& line)
                            { return commands.Execute(line); });
    if (!server.Start(error))
    {
        std::fprintf(stderr, "pilvo-sim: %s\n", error.c_str());
        return 1;
    }

    gchar** environment = g_get_environ();
    environment = g_environ_setenv(environment, "PILVO_SIM_CONTROL", control.c_str(), TRUE);
    const std::string preload = OwnDirectory() + "/" + kOwnPreload;
    environment = g_environ_setenv(
        environment, "LD_PRELOAD",
        Prepend(preload.c_str(), g_environ_getenv(environment, "LD_PRELOAD")).c_str(), TRUE);
    std::vector<gchar*> programArguments;
    for (std::string& argument : options.program)
        programArguments.push_back(&argument[0]);
    programArguments.push_back(nullptr);
    GError* failure = nullptr;
    const gboolean spawned =
        g_spawn_async(nullptr, programArguments.data(), environment,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                               G_SPAWN_CHILD_INHERITS_STDIN),
                      nullptr, nullptr, &run.pid, &failure);
    g_strfreev(environment);
    if (!spawned)
    {
        std::fprintf(stderr, "pilvo-sim: cannot start %s: %s\n", options.program[0].c_str(),
                     failure->message);
        g_error_free(failure);
        return 127;
    }

    run.loop = g_main_loop_new(nullptr, FALSE);
    g_child_watch_add(run.pid, OnProgramExit, &run);
    Forward forwards[] = {{&run, SIGTERM}, {&run, SIGINT}, {&run, SIGHUP}};
    std::vector<guint> signalWatches;
    for (Forward& forward : forwards)
        signalWatches.push_back(g_unix_signal_add(forward.signal, OnSignal, &forward));
    g_main_loop_run(run.loop);
    for (guint watch : signalWatches)
        g_source_remove(watch);
    g_main_loop_unref(run.loop);
    return ExitCode(run.status);
}
