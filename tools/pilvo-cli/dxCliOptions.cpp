/*
 * Turns pilvo-cli's argument words into a dxCliOptions and supplies the help text. Parse walks the
 * words once, setting flags and valued options and collecting every other word, of which the first
 * becomes the command and the rest its operands. It then checks the operand count for each
 * command, refuses any option the command does not take, and refuses --force with --partial. Every
 * refusal puts one translated line in error and returns false. Usage starts with Synopsis, so the
 * short and long forms share their first line.
 */
#include "dxCliOptions.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdlib>

namespace
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Only one to five decimal digits get through, so strtoul cannot overflow and no sign, space or
// "0x" is accepted. The range check then caps the value: "65535" passes, "65536" fails the range,
// and "000123" fails the length check even though its value is 123.
bool ParseSerial(const std::string& text, unsigned int& serial)
{
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    if (value > 0xFFFF)
        return false;
    serial = static_cast<unsigned int>(value);
    return true;
}

// Whole-string comparison, so "lis" or "lists" matches nothing.
bool IsOneOf(const std::string& command, std::initializer_list<const char*> commands)
{
    return std::any_of(commands.begin(), commands.end(),
                       [&command](const char* name) { return command == name; });
}
} // namespace

std::string dxCliOptions::Synopsis()
{
    return Utf8(_("usage: pilvo-cli [OPTIONS] COMMAND [ARGUMENTS]")) + "\n";
}

std::string dxCliOptions::Usage()
{
    return Synopsis() +
           Utf8(_(
               "Reads, writes and converts the settings of Pilvo USB lighting-network interfaces.\n"
               "\n"
               "Commands:\n"
               "  list             one line per attached Pilvo: device node, serial number, MAC\n"
               "                   address, IP address and name, or why it cannot be read\n"
               "  read             the device's settings as a configuration file (.plv)\n"
               "  show [FILE]      the settings of the configuration FILE as they will reach\n"
               "                   the device, with a warning for each value that would not\n"
               "                   arrive as written; without FILE, the device's settings\n"
               "  write FILE       program the device with the configuration FILE and verify\n"
               "                   the settings read back, keeping a backup of the previous ones\n"
               "  encode FILE      the 60-byte settings record of FILE's values over an all-zero\n"
               "                   record, as 120 hexadecimal digits\n"
               "  decode HEX...    the configuration file of a settings record in hexadecimal\n"
               "                   (groups of whole bytes, spaces between groups; at most 64\n"
               "                   bytes; bytes missing from a record shorter than 60 read as 0)\n"
               "\n"
               "Options:\n"
               "  --serial N       read, write or show the attached Pilvo with serial number N;\n"
               "                   needed when several are attached\n"
               "  -o, --output FILE\n"
               "                   read: write to FILE instead of standard output (\"-\")\n"
               "  --json           list, read, show: JSON instead of text\n"
               "  --partial        write, show: a value the file leaves out keeps the device's\n"
               "  --force          write: read the file leniently, as the wizard's load page\n"
               "                   does, where a value that does not pass becomes another one\n"
               "  --dry-run        write: print what would change, field by field, and write\n"
               "                   nothing\n"
               "  --no-backup      write: keep no backup of the device's previous settings\n"
               "  -h, --help       show this text\n"
               "  -V, --version    show the program's version\n"
               "\n"
               "write takes a file only when every value in it reaches the device exactly as\n"
               "written and none is left out (see --partial, --force); otherwise it names each\n"
               "offending value and writes nothing. encode and decode are exact mirrors of the\n"
               "record and read files leniently. Backups go to\n"
               "$XDG_STATE_HOME/pilvo/backups (~/.local/state/pilvo/backups).\n"
               "\n"
               "Exit status: 0 on success; 1 when no device answers, a transfer fails or the\n"
               "output cannot be written; 2 for a usage error or rejected input.\n"));
}

bool dxCliOptions::Parse(const std::vector<std::string>& arguments, dxCliOptions& options,
                         std::string& error)
{
    // Resetting makes every flag false and serial and output empty, so nothing from an earlier
    // call survives. A failed parse leaves whatever was set before the failing word.
    options = dxCliOptions();
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        // A lone "-" (standard input or output) and an empty word count as words, not options.
        // Words and options may mix before "--": in "pilvo-cli --json list", "list" still becomes
        // the command.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-')
        {
            words.push_back(argument);
            continue;
        }
        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }
        // Help and version do not stop the loop, so a later bad option still fails the parse.
        if (argument == "-h" || argument == "--help")
        {
            options.help = true;
            continue;
        }
        if (argument == "-V" || argument == "--version")
        {
            options.version = true;
            continue;
        }

        // The option's name and, when attached, its value.
        std::string name = argument;
        std::optional<std::string> value;
        // Only long options take "=value". "--json=1" yields name "--json" with a value, which the
        // flag check then refuses, and "--serial=" yields an empty value, which ParseSerial
        // refuses.
        if (argument.compare(0, 2, "--") == 0)
        {
            const std::size_t equals = argument.find('=');
            if (equals != std::string::npos)
            {
                name = argument.substr(0, equals);
                value = argument.substr(equals + 1);
            }
        }
        else if (argument.compare(0, 2, "-o") == 0)
        {
            name = "--output";
            if (argument.size() > 2)
                value = argument.substr(2);
        }
        else
        {
            error = Utf8(wxString::Format(_("unknown option %s"), argument));
            return false;
        }

        // Points at the member to set when name is a plain flag, so the five flags share one path.
        bool* flag = nullptr;
        if (name == "--json")
            flag = &options.json;
        else if (name == "--partial")
            flag = &options.partial;
        else if (name == "--force")
            flag = &options.force;
        else if (name == "--dry-run")
            flag = &options.dryRun;
        else if (name == "--no-backup")
            flag = &options.noBackup;
        if (flag)
        {
            if (value)
            {
                error = Utf8(wxString::Format(_("%s takes no value"), name));
                return false;
            }
            *flag = true;
            continue;
        }
        // An unknown long option is reported by name without its "=value": "--foo=bar" reports
        // "--foo".
        if (name != "--serial" && name != "--output")
        {
            error = Utf8(wxString::Format(_("unknown option %s"), name));
            return false;
        }
        if (!value)
        {
            // The message names the word as typed, so "-o" is reported as "-o" rather than
            // "--output".
            if (index + 1 >= arguments.size())
            {
                error = Utf8(wxString::Format(_("%s needs a value"), argument));
                return false;
            }
            // The next word is consumed as the value even if it starts with "-", so "-o -" selects
            // standard output.
            value = arguments[++index];
        }
        // Repeating an option overwrites its earlier value, so the last one wins.
        if (name == "--output")
            options.output = *value;
        else
        {
            unsigned int serial = 0;
            if (!ParseSerial(*value, serial))
            {
                error = Utf8(_("--serial takes a number from 0 to 65535"));
                return false;
            }
            options.serial = serial;
        }
    }
    // With help or version set, no command is needed and neither the operand checks nor the option
    // rules run: "--help --json" succeeds.
    if (options.help || options.version)
        return true;

    if (words.empty())
    {
        error = Utf8(_("no command given"));
        return false;
    }
    options.command = words[0];
    options.operands.assign(words.begin() + 1, words.end());
    const std::string& command = options.command;
    const std::size_t count = options.operands.size();

    std::string wrong;
    // Only the first matching branch sets a message. Each count check is tied to a known command,
    // so an unknown command always falls through to the last branch.
    if (IsOneOf(command, {"list", "read"}) && count != 0)
        wrong = Utf8(wxString::Format(_("%s takes no argument"), command));
    else if (command == "show" && count > 1)
        wrong = Utf8(_("show takes at most one FILE"));
    else if (IsOneOf(command, {"write", "encode"}) && count != 1)
        wrong = Utf8(wxString::Format(_("%s takes one FILE"), command));
    else if (command == "decode" && count == 0)
        wrong = Utf8(_("decode takes the record in hexadecimal"));
    else if (!IsOneOf(command, {"list", "read", "show", "write", "encode", "decode"}))
        wrong = Utf8(wxString::Format(_("unknown command %s"), command));
    if (!wrong.empty())
    {
        error = wrong;
        return false;
    }

    // Options the command does not take are refused, not ignored.
    const bool showsFile = command == "show" && count == 1;
    const bool showsDevice = command == "show" && count == 0;
    // One row per option: whether it was given, whether this command takes it, its name for the
    // message, and the commands that take it. wxTRANSLATE only marks the command list for
    // translation; wxGetTranslation translates it when the message is built.
    const struct
    {
        bool given;
        bool applies;
        const char* option;
        const char* commands;
    } rules[] = {
        {options.serial.has_value(), command == "read" || command == "write" || showsDevice,
         "--serial", wxTRANSLATE("read, write and show without a FILE")},
        {options.output.has_value(), command == "read", "-o", "read"},
        {options.json, IsOneOf(command, {"list", "read", "show"}), "--json",
         wxTRANSLATE("list, read and show")},
        {options.partial, command == "write" || showsFile, "--partial",
         wxTRANSLATE("write and show FILE")},
        {options.force, command == "write", "--force", "write"},
        {options.dryRun, command == "write", "--dry-run", "write"},
        {options.noBackup, command == "write", "--no-backup", "write"},
    };
    // Rows are checked in order, so when several options do not apply, only the first one in the
    // table is reported.
    for (const auto& rule : rules)
    {
        if (rule.given && !rule.applies)
        {
            error = Utf8(wxString::Format(_("%s applies to %s only"), rule.option,
                                          wxGetTranslation(rule.commands)));
            return false;
        }
    }
    // This runs after the rules, which allow --force only with write, so in practice only write
    // reaches it.
    if (options.force && options.partial)
    {
        error = Utf8(_("--force and --partial cannot be combined: --force reads a missing "
                       "value as 0, --partial keeps the device's"));
        return false;
    }
    return true;
}
