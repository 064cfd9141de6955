#pragma once

#include <glib.h>

#include <string>
#include <vector>

// The program the simulator runs, and the simulator's main loop around it.
//
// The simulator ends when the program does, with its exit status. With
// `stay` it keeps serving its control socket after that, so that a test can
// still ask what the program wrote, until it is told to quit or gets a
// signal. SIGTERM, SIGINT and SIGHUP are meant for the program: they are
// passed on to it, and the simulator ends after it.
class SimProgram
{
public:
    explicit SimProgram(bool stay);
    ~SimProgram();
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    // False, with a reason, when the program cannot be started. Its standard
    // input, output and error are the simulator's.
    bool Start(const std::vector<std::string>& argv, gchar** environment, std::string& error);
    // Runs the main loop until the simulator is to end; returns the exit
    // status to end with: the program's, 128+N after signal N.
    int Run();

    int Pid() const { return m_Pid; }
    bool Running() const { return m_Running; }
    int ExitStatus() const;
    // Ends the simulator: now when the program has ended, else after sending
    // it SIGTERM and seeing it end.
    void Quit();

private:
    static void OnExit(GPid pid, gint status, gpointer self);
    static gboolean OnTerminate(gpointer self);
    static gboolean OnInterrupt(gpointer self);
    static gboolean OnHangUp(gpointer self);
    void Forward(int signal);

    const bool m_Stay;
    GMainLoop* m_Loop;
    GPid m_Pid = 0;
    bool m_Running = false;
    bool m_Quitting = false;
    int m_Status = 0;
    std::vector<guint> m_SignalSources;
    // 0 once the program has ended: the watch removes itself then.
    guint m_ChildWatch = 0;
};
