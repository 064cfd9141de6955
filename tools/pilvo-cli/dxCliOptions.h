#pragma once

#include <optional>
#include <string>
#include <vector>

// pilvo-cli's command line: options anywhere before "--", the command, its
// operands. Options take their value as the next word or after "="
// ("--serial 1001", "--serial=1001"; "-o FILE", "-oFILE"); "--" ends the
// options, so that a file may be named "-x". Parse also refuses an option
// the command does not take, so that nothing is silently ignored.
struct dxCliOptions
{
    std::string command;
    std::vector<std::string> operands;
    std::optional<unsigned int> serial;
    std::optional<std::string> output; // "-" is standard output
    bool json = false;
    bool partial = false;
    bool force = false;
    bool dryRun = false;
    bool noBackup = false;
    bool help = false;
    bool version = false;

    // False with a one-line message for a usage error.
    static bool Parse(const std::vector<std::string>& arguments, dxCliOptions& options,
                      std::string& error);
    static std::string Usage();
    // The first line of Usage, for a call without a command.
    static std::string Synopsis();
};
