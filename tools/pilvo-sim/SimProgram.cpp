/*
 * Starts the program as a child, then runs a GLib main loop that ends when the child exits, unless
 * `stay` keeps it going until Quit or a signal. Signals are delivered as main-loop sources and
 * forwarded to the child; m_Quitting records that an ending was asked for, so that OnExit stops
 * the loop even with `stay`.
 */
#include "SimProgram.h"

#include <glib-unix.h>

#include <csignal>
#include <sys/wait.h>

SimProgram::SimProgram(bool stay) : m_Stay(stay), m_Loop(g_main_loop_new(nullptr, FALSE))
{
    // g_unix_signal_add runs these callbacks on the main loop, not inside a signal handler, so
    // they can call kill and quit the loop.
    m_SignalSources.push_back(g_unix_signal_add(SIGTERM, OnTerminate, this));
    m_SignalSources.push_back(g_unix_signal_add(SIGINT, OnInterrupt, this));
    m_SignalSources.push_back(g_unix_signal_add(SIGHUP, OnHangUp, this));
}

SimProgram::~SimProgram()
{
    for (guint source : m_SignalSources)
        g_source_remove(source);
    // The watch is removed only while the program still runs; OnExit clears it once it has fired.
    if (m_ChildWatch)
        g_source_remove(m_ChildWatch);
    g_main_loop_unref(m_Loop);
}

bool SimProgram::Start(const std::vector<std::string>& argv, gchar** environment,
                       std::string& error)
{
    std::vector<gchar*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<gchar*>(argument.c_str()));
    arguments.push_back(nullptr);
    GError* failure = nullptr;
    // G_SPAWN_DO_NOT_REAP_CHILD leaves the child for g_child_watch_add to reap and report.
    if (!g_spawn_async(nullptr, arguments.data(), environment,
                       static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                G_SPAWN_CHILD_INHERITS_STDIN),
                       nullptr, nullptr, &m_Pid, &failure))
    {
        error = "cannot start " + argv.at(0) + ": " + failure->message;
        g_error_free(failure);
        return false;
    }
    m_Running = true;
    m_ChildWatch = g_child_watch_add(m_Pid, OnExit, this);
    return true;
}

int SimProgram::Run()
{
    g_main_loop_run(m_Loop);
    return ExitStatus();
}

int SimProgram::ExitStatus() const
{
    if (WIFEXITED(m_Status))
        return WEXITSTATUS(m_Status);
    // For example, a child killed by SIGTERM (15) gives 143; a status that is neither exit nor
    // signal gives 1.
    if (WIFSIGNALED(m_Status))
        return 128 + WTERMSIG(m_Status);
    return 1;
}

void SimProgram::Quit()
{
    m_Quitting = true;
    if (m_Running)
        kill(m_Pid, SIGTERM);
    else
        g_main_loop_quit(m_Loop);
}

void SimProgram::OnExit(GPid pid, gint status, gpointer self)
{
    auto* program = static_cast<SimProgram*>(self);
    program->m_Status = status;
    program->m_Running = false;
    // The watch source goes away after this callback, so its id must not be removed later.
    program->m_ChildWatch = 0;
    g_spawn_close_pid(pid);
    if (!program->m_Stay || program->m_Quitting)
        g_main_loop_quit(program->m_Loop);
}

void SimProgram::Forward(int signal)
{
    if (!m_Running)
    {
        // With no program running, the signal ends the simulator itself, including under `stay`.
        g_main_loop_quit(m_Loop);
        return;
    }
    m_Quitting = true;
    kill(m_Pid, signal);
}

gboolean SimProgram::OnTerminate(gpointer self)
{
    static_cast<SimProgram*>(self)->Forward(SIGTERM);
    return G_SOURCE_CONTINUE;
}

gboolean SimProgram::OnInterrupt(gpointer self)
{
    static_cast<SimProgram*>(self)->Forward(SIGINT);
    return G_SOURCE_CONTINUE;
}

gboolean SimProgram::OnHangUp(gpointer self)
{
    static_cast<SimProgram*>(self)->Forward(SIGHUP);
    return G_SOURCE_CONTINUE;
}
