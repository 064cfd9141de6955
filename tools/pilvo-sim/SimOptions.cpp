/*
 * Parses the simulator's command line: leading arguments that start with "--" are options, and the
 * first other argument, or whatever follows a lone "--", begins the program to run. Flag options
 * set a field and move on. Every other option takes the next argument as its value before the
 * option's name is checked. Checks that depend on more than one option, and the check for a
 * program, run after the loop, once all options are known.
 */
#include "SimOptions.h"

#include "SimHex.h"
#include "SimRecord.h"
#include "bxPilvoUsbIds.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kMaxDevices = 16;

// Base 0 accepts decimal, 0x-prefixed hex and 0-prefixed octal, so "0x1234" gives 4660. Trailing
// text such as "12abc" fails because end does not reach the terminator, and out-of-range text
// fails through errno.
bool ParseNumber(const char* text, long minimum, long maximum, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || number < minimum || number > maximum)
        return false;
    value = static_cast<int>(number);
    return true;
}
} // namespace

std::string SimOptions::Usage()
{
    return "usage: pilvo-sim [OPTIONS] [--] PROGRAM [ARGUMENTS...]\n"
           "Runs PROGRAM with simulated Pilvo USB devices (umockdev testbed).\n"
           "\n"
           "  --devices N        simulate N devices (default 1), with distinct MAC addresses\n"
           "                     and serial numbers 1001, 1002, ...\n"
           "  --record HEX       starting record (60 bytes as 120 hex digits); the first\n"
           "                     --record is device 0's, the next device 1's, ...\n"
           "  --unplugged        start with every device unplugged\n"
           "  --deny             opening the devices' nodes fails with EACCES\n"
           "  --no-uevents       the program cannot open sockets for the kernel's device\n"
           "                     events (EPERM), so its device watch cannot start\n"
           "  --stay             after PROGRAM ended, keep answering on the control socket\n"
           "                     until the quit command or a signal\n"
           "  --control PATH     control socket (default: in the testbed directory);\n"
           "                     PROGRAM finds it in PILVO_SIM_CONTROL\n"
           "  --vendor-id ID     USB vendor id (default the Pilvo's)\n"
           "  --product-id ID    USB product id (default the Pilvo's)\n"
           "  --help             show this text\n"
           "\n"
           "The control socket takes one command a line and answers one line, \"ok ...\"\n"
           "or \"error REASON\". D is a device number from 0.\n"
           "  ping | devices | pid | reset\n"
           "  status             running, or exited STATUS\n"
           "  quit               end the simulator (PROGRAM gets SIGTERM if running)\n"
           "  state D            plugged|unplugged, node, denied, reads, writes\n"
           "  record D | set-record D HEX\n"
           "  writes D | last-write D | clear-writes D   reports written (hex, without\n"
           "                     the report id byte), oldest first\n"
           "  plug D | unplug D | deny D | allow D\n"
           "  fail D             the next feature transfer fails with EPIPE\n"
           "  fail D write       the next feature write fails with EPIPE; reads still work\n"
           "  fail D read-back   after the next write, which is stored, the next transfer\n"
           "                     (the read that checks it) fails with EPIPE\n"
           "  fail D store       the next write is accepted but not stored: the record stays\n"
           "  short D N          the next read delivers only N bytes\n"
           "PROGRAM's exit status is the simulator's (128+N after signal N); SIGTERM,\n"
           "SIGINT and SIGHUP are passed on to it.\n";
}

bool SimOptions::Parse(int argc, char** argv, SimOptions& options, std::string& error)
{
    // The defaults are set here, so --vendor-id and --product-id can override them wherever they
    // appear.
    options.vendor = bxPILVO_VENDOR_ID;
    options.product = bxPILVO_PRODUCT_ID;
    int index = 1;
    for (; index < argc; ++index)
    {
        const std::string option = argv[index];
        if (option == "--")
        {
            ++index;
            break;
        }
        // A single-dash argument such as "-v" ends the options and becomes the program's name.
        if (option.compare(0, 2, "--") != 0)
            break;
        if (option == "--help")
        {
            options.help = true;
            // --help returns at once, so later options and the missing-program check are skipped.
            return true;
        }
        if (option == "--unplugged")
        {
            options.unplugged = true;
            continue;
        }
        if (option == "--deny")
        {
            options.denied = true;
            continue;
        }
        if (option == "--no-uevents")
        {
            options.noUevents = true;
            continue;
        }
        if (option == "--stay")
        {
            options.stay = true;
            continue;
        }
        // Any option that is not a flag needs a value. An unknown option that comes last is
        // therefore reported as needing a value, not as unknown.
        if (index + 1 >= argc)
        {
            error = option + " needs a value";
            return false;
        }
        // The value is taken as it stands, even when it starts with "--": "--control --stay" sets
        // the control path to "--stay".
        const char* value = argv[++index];
        if (option == "--devices")
        {
            if (!ParseNumber(value, 1, kMaxDevices, options.devices))
            {
                error = "--devices takes a number from 1 to " + std::to_string(kMaxDevices);
                return false;
            }
        }
        else if (option == "--record")
        {
            std::vector<uint8_t> record;
            if (!SimHex::Decode(value, record) || record.size() != SimRecord::kSize)
            {
                error = "--record takes " + std::to_string(SimRecord::kSize * 2) + " hex digits";
                return false;
            }
            // Records are kept in order, so the i-th --record belongs to device i.
            options.records.push_back(std::move(record));
        }
        else if (option == "--control")
            options.control = value;
        else if (option == "--vendor-id" || option == "--product-id")
        {
            // One branch handles both ids by binding a reference to the field that the option
            // names.
            int& id = option == "--vendor-id" ? options.vendor : options.product;
            if (!ParseNumber(value, 1, 0xffff, id))
            {
                error = option + " takes a number from 1 to 0xffff";
                return false;
            }
        }
        else
        {
            error = "unknown option " + option;
            return false;
        }
    }
    // This check runs after the loop because --devices may come after the --record options. For
    // example, "--record A --record B --devices 2" passes, and without --devices it fails against
    // the default of 1.
    if (static_cast<int>(options.records.size()) > options.devices)
    {
        error = "more --record options than devices";
        return false;
    }
    // The index points at the program's name, whether the loop stopped at a non-option or stepped
    // past "--".
    options.program.assign(argv + index, argv + argc);
    if (options.program.empty())
    {
        error = "no program to run";
        return false;
    }
    return true;
}
