#pragma once

#include <string>
#include <vector>

class SimBench;
class SimProgram;

// The control socket's language: a line holds a command and its arguments
// separated by spaces; the answer is one line, "ok" with the results after a
// space, or "error" and a reason. The commands are listed in
// SimOptions::Usage.
class SimCommands
{
public:
    SimCommands(SimBench& bench, SimProgram& program);

    std::string Execute(const std::string& line);

private:
    std::string ExecuteDeviceCommand(const std::string& command, size_t device,
                                     const std::vector<std::string>& arguments);

    SimBench& m_Bench;
    SimProgram& m_Program;
};
