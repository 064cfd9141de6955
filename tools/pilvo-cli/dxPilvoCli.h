#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class dxPilvo;
class dxPilvoConfig;

// pilvo-cli: the wizard's configuration work from the command line, on the
// same device object and configuration file class, for technicians who set
// up many devices or work without a display. Usage() lists the commands.
//
// Every failure ends the command with one line on the error stream and an
// exit status: EXIT_DEVICE when no device answers or a transfer fails,
// EXIT_USAGE for a bad command line and for input that is rejected (a file
// the load page would refuse, a record that is no hexadecimal). Several
// attached devices make read and write ask for --serial rather than guess,
// since programming the wrong one of a rack is worse than asking. A device
// that cannot be opened is reported by the transport itself ("Pilvo: cannot
// open NODE: REASON"); that line is the command's message then.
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

    dxPilvoCli(std::ostream& out, std::ostream& err, int deviceWaitMs = DEVICE_WAIT_MS);

    // Runs the command line, without the program's name; returns the exit
    // status.
    int Run(const std::vector<std::string>& arguments);

    static std::string Usage();

private:
    int List();
    int Read(const std::string& output);
    int Write(const std::string& file);
    int Show(const std::string& file);
    int Encode(const std::string& file);
    int Decode(const std::string& hex);

    // Reads and checks file as the load page does; on rejection reports why
    // and returns false.
    bool ReadConfig(const std::string& file, dxPilvoConfig& config);
    // The device read and write work on, its record read: the only one
    // attached, or the one with m_Serial. Null after reporting why, with
    // status set.
    std::unique_ptr<dxPilvo> ConnectDevice(int& status);
    int Fail(int status, const std::string& message);

    std::ostream& m_Out;
    std::ostream& m_Err;
    const int m_DeviceWaitMs;
    std::optional<unsigned int> m_Serial;
};
