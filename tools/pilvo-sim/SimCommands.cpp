/*
 * Turns control-socket lines into actions on the bench and on the program under test. Execute
 * splits a line on whitespace and answers the commands that take no device and no arguments. For
 * any other command it reads the second word as a device index and hands the remaining words to
 * ExecuteDeviceCommand. Every path returns a single string that starts with "ok" or "error".
 */
#include "SimCommands.h"

#include "SimBench.h"
#include "SimHex.h"
#include "SimProgram.h"

#include <cstdlib>
#include <sstream>

namespace
{
// Any run of whitespace separates words, and leading or trailing space is ignored, so "  ping " is
// the command "ping".
std::vector<std::string> Split(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

// Only ASCII digits are accepted, at most six of them, so strtoul cannot overflow. Signs, spaces
// and empty text are rejected, and "007" reads as 7.
bool ParseIndex(const std::string& text, size_t& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 6)
        return false;
    value = std::strtoul(text.c_str(), nullptr, 10);
    return true;
}

// An empty result gives a bare "ok"; anything else follows after one space.
std::string Ok(const std::string& result = "")
{
    return result.empty() ? "ok" : "ok " + result;
}

std::string Error(const std::string& reason)
{
    return "error " + reason;
}
} // namespace

SimCommands::SimCommands(SimBench& bench, SimProgram& program) : m_Bench(bench), m_Program(program)
{
}

std::string SimCommands::Execute(const std::string& line)
{
    std::vector<std::string> words = Split(line);
    if (words.empty())
        return Error("empty command");
    const std::string command = words.front();
    words.erase(words.begin());

    // These commands match only without arguments. "ping 0" falls through, so 0 is read as a
    // device index and ExecuteDeviceCommand then answers it as unknown.
    if (command == "ping" && words.empty())
        return Ok();
    if (command == "devices" && words.empty())
        return Ok(std::to_string(m_Bench.DeviceCount()));
    if (command == "pid" && words.empty())
        return Ok(std::to_string(m_Program.Pid()));
    if (command == "status" && words.empty())
        return Ok(m_Program.Running() ? "running"
                                      : "exited " + std::to_string(m_Program.ExitStatus()));
    if (command == "quit" && words.empty())
    {
        m_Program.Quit();
        return Ok();
    }
    if (command == "reset" && words.empty())
    {
        std::string error;
        return m_Bench.Reset(error) ? Ok() : Error(error);
    }
    if (words.empty())
        return Error("unknown command or missing device: " + line);
    size_t device = 0;
    // The index is checked against the current device count, so every index that passes is valid
    // for m_Bench.Device.
    if (!ParseIndex(words.front(), device) || device >= m_Bench.DeviceCount())
        return Error("no device " + words.front());
    words.erase(words.begin());
    return ExecuteDeviceCommand(command, device, words);
}

// Commands that take one argument are tested first, and any other non-empty argument list is
// rejected before the argument-free commands. So "fail write" arms a write fault, while a bare
// "fail" fails the next transfer of either kind.
std::string SimCommands::ExecuteDeviceCommand(const std::string& command, size_t index,
                                              const std::vector<std::string>& arguments)
{
    SimDevice& device = m_Bench.Device(index);
    std::string error;
    if (command == "short" && arguments.size() == 1)
    {
        size_t bytes = 0;
        if (!ParseIndex(arguments[0], bytes) || !device.ShortenNextRead(bytes))
            return Error("short takes a length from 0 to " +
                         std::to_string(SimDevice::kReportSize));
        return Ok();
    }
    if (command == "set-record" && arguments.size() == 1)
    {
        std::vector<uint8_t> record;
        // A malformed hex string and a decoded record of the wrong length both give this same
        // answer.
        if (!SimHex::Decode(arguments[0], record) || !device.SetRecord(record))
            return Error("set-record takes 120 hex digits");
        return Ok();
    }
    if (command == "fail" && arguments.size() == 1)
    {
        if (arguments[0] == "write")
            device.FailNextWrite();
        else if (arguments[0] == "read-back")
            device.FailReadBack();
        else if (arguments[0] == "store")
            device.FailNextStore();
        else
            return Error("fail takes write, read-back or store");
        return Ok();
    }
    if (!arguments.empty())
        return Error("unknown command or wrong arguments: " + command);

    if (command == "state")
    {
        const std::string node = device.Node();
        // Example answer: "ok plugged node=/dev/hidraw0 denied=0 reads=3 writes=1"; while
        // unplugged, the node shows as "-".
        return Ok(std::string(device.IsPlugged() ? "plugged" : "unplugged") + " node=" +
                  (node.empty() ? "-" : node) + " denied=" + (device.IsDenied() ? "1" : "0") +
                  " reads=" + std::to_string(device.Reads()) +
                  " writes=" + std::to_string(device.Writes().size()));
    }
    if (command == "record")
        return Ok(SimHex::Encode(device.Record()));
    if (command == "writes" || command == "last-write")
    {
        // The writes are copied under the device's lock. "writes" joins them with single spaces,
        // and an empty list gives a bare "ok".
        const std::vector<std::vector<uint8_t>> writes = device.Writes();
        if (command == "last-write")
            return writes.empty() ? Error("no report written") : Ok(SimHex::Encode(writes.back()));
        std::string result;
        for (const std::vector<uint8_t>& report : writes)
            result += (result.empty() ? "" : " ") + SimHex::Encode(report);
        return Ok(result);
    }
    if (command == "clear-writes")
    {
        device.ClearWrites();
        return Ok();
    }
    if (command == "plug")
        return m_Bench.Plug(index, error) ? Ok() : Error(error);
    if (command == "unplug")
        return m_Bench.Unplug(index, error) ? Ok() : Error(error);
    if (command == "deny" || command == "allow")
    {
        m_Bench.SetDenied(index, command == "deny");
        return Ok();
    }
    if (command == "fail")
    {
        device.FailNextTransfer();
        return Ok();
    }
    return Error("unknown command or wrong arguments: " + command);
}
