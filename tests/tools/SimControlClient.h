#pragma once

#include <string>

// A connection to pilvo-sim's control socket, whose path the simulator gives
// the program it runs in PILVO_SIM_CONTROL.
class SimControlClient
{
public:
    // Connects to PILVO_SIM_CONTROL; Connected tells whether that worked.
    SimControlClient();
    ~SimControlClient();
    SimControlClient(const SimControlClient&) = delete;
    SimControlClient& operator=(const SimControlClient&) = delete;

    bool Connected() const { return m_Fd >= 0; }
    // Sends one command line and returns the answer line without its
    // newline, or "" when the simulator has gone.
    std::string Command(const std::string& line);

private:
    int m_Fd = -1;
    std::string m_Pending;
};
