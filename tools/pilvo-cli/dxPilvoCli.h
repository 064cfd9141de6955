#pragma once

#include "dxCliOptions.h"

#include <ctime>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class dxConfigCheck;
class dxPilvo;
class dxPilvoConfig;

// pilvo-cli: the wizard's configuration work from the command line, on the
// same device object and configuration file class, for technicians who set
// up many devices or work without a display. dxCliOptions::Usage lists the
// commands.
//
// Every message goes to the error stream as one line starting with
// "pilvo-cli: ", with its cause, and every failure ends the command with an
// exit status: EXIT_DEVICE when no device answers, a transfer fails or the
// output cannot be written; EXIT_USAGE for a bad command line and for input
// that is rejected (a file, a value in it, a record that is no
// hexadecimal), always before any device is written. Several attached
// devices make read, write and show ask for --serial rather than guess,
// since programming the wrong one of a rack is worse than asking.
//
// Files are read strictly (dxConfigCheck) for write and show: write takes a
// file only when every value reaches the device as written, and show warns
// about each one that would not. --force keeps the lenient reading of the
// wizard's load page; --partial lets a file leave values to the device.
class dxPilvoCli
{
public:
    enum
    {
        EXIT_OK = 0,
        EXIT_DEVICE = 1,
        EXIT_USAGE = 2,
    };
    // How long the commands that need a device wait for the watch to
    // announce one.
    static constexpr int DEVICE_WAIT_MS = 2000;

    // in is standard input, for a FILE given as "-".
    dxPilvoCli(std::istream& in, std::ostream& out, std::ostream& err,
               int deviceWaitMs = DEVICE_WAIT_MS);

    // Runs the command line, without the program's name; returns the exit
    // status. A failed write to out is a failure too.
    int Run(const std::vector<std::string>& arguments);

    // The time backups are named after; the clock unless set (tests).
    void SetTime(std::time_t time) { m_Time = time; }

private:
    struct Device;

    int Dispatch();
    int List();
    int Read();
    int ShowFile(const std::string& file);
    int ShowDevice();
    int Write(const std::string& file);
    int Encode(const std::string& file);
    int Decode(const std::string& hex);

    // Reads and checks file as the load page does ("-": standard input); on
    // rejection reports why and returns false.
    bool ReadConfig(const std::string& file, dxPilvoConfig& config);
    // Reports the problems of the strict check that refuse the file for
    // write (all of them, or only the invalid values with --partial); true
    // when there were none.
    bool RefuseProblems(const std::string& file, const dxConfigCheck& check);
    // One line per problem: "FILE: WHERE="VALUE": REASON".
    std::string ProblemLine(const std::string& file, const dxConfigCheck& check,
                            std::size_t index) const;
    // The device read and write work on, its record read: the only one
    // attached, or the one with --serial. Null after reporting why, with
    // status set.
    std::unique_ptr<Device> ConnectDevice(int& status);
    // ConnectDevice, with a warning when only part of the record arrived
    // (what is read shows the missing bytes as 0).
    std::unique_ptr<Device> ConnectForReading(int& status);
    // The document or JSON for the device, to standard output or -o's file.
    bool Emit(const std::string& text);
    // The device's settings as JSON: node, serial, mac_address, settings.
    static std::string DeviceJson(const Device& device);
    int Fail(int status, const std::string& message);
    void Warn(const std::string& message);

    std::istream& m_In;
    std::ostream& m_Out;
    std::ostream& m_Err;
    const int m_DeviceWaitMs;
    std::time_t m_Time = 0;
    dxCliOptions m_Options;
};
