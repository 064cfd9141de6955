#pragma once

#include <ctime>
#include <string>

// Backups of a device's settings, which pilvo-cli write keeps before it
// programs new ones: configuration files (.plv) in the user's state
// directory, $XDG_STATE_HOME/pilvo/backups/SERIAL-TIME.plv ($XDG_STATE_HOME
// being ~/.local/state when unset or not absolute), TIME the local time as
// 20250131T142501. A backup never replaces another: a second one within the
// same second gets "-2", "-3" ... after the time.
class dxBackup
{
public:
    // The directory backups go to; empty with a reason when there is no
    // home directory to put it in.
    static std::string Directory(std::string& reason);

    // Writes document as a new backup of the device with serial, taken at
    // time, creating the directories it needs (private to the user). The
    // path written, or empty with a reason.
    static std::string Save(const std::string& document, unsigned int serial, std::time_t time,
                            std::string& reason);
};
