#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The simulator's command line.
struct SimOptions
{
    int devices = 1;
    // The i-th --record is the i-th device's starting record; devices
    // without one start with SimRecord::Default.
    std::vector<std::vector<uint8_t>> records;
    bool unplugged = false;
    bool denied = false;
    // The program cannot open sockets for the kernel's device events.
    bool noUevents = false;
    // Keep serving the control socket after the program ended.
    bool stay = false;
    // Empty: a socket in the testbed's directory.
    std::string control;
    int vendor = 0;
    int product = 0;
    std::vector<std::string> program;
    bool help = false;

    // False, with a reason, for an unknown option, a bad value or a missing
    // program.
    static bool Parse(int argc, char** argv, SimOptions& options, std::string& error);
    static std::string Usage();
};
