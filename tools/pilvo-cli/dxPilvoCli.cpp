#include "dxPilvoCli.h"

#include "dxCliDevices.h"
#include "dxDeviceSettings.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxPortSummary.h"
#include "dxRecordHex.h"
#include "dxUniverse.h"

#include <wx/string.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace
{
// The largest feature report the device sends; bytes past the record are
// ignored, as the device object ignores them.
constexpr std::size_t REPORT_SIZE = 64;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// A value of the device for a line of its own: control characters, which a
// name read from the record may hold, would break the line.
std::string Printable(const wxString& text)
{
    wxString result;
    for (wxUniChar character : text)
    {
        const wxUint32 code = character.GetValue();
        result += code < 0x20 || code == 0x7F ? wxUniChar('?') : character;
    }
    return Utf8(result);
}

bool ParseSerial(const std::string& text, unsigned int& serial)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 5)
        return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    if (value > 0xFFFF)
        return false;
    serial = static_cast<unsigned int>(value);
    return true;
}

std::vector<unsigned char> Encoded(const dxDeviceSettings& settings)
{
    std::vector<unsigned char> bytes(dxDeviceSettings::SIZE);
    settings.Encode(bytes.data());
    return bytes;
}

// "offsets 18, 19" of the bytes that differ.
std::string DifferingOffsets(const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b)
{
    std::string offsets;
    for (std::size_t offset = 0; offset < a.size() && offset < b.size(); ++offset)
    {
        if (a[offset] != b[offset])
            offsets += (offsets.empty() ? "" : ", ") + std::to_string(offset);
    }
    return offsets;
}
} // namespace

dxPilvoCli::dxPilvoCli(std::ostream& out, std::ostream& err, int deviceWaitMs)
    : m_Out(out), m_Err(err), m_DeviceWaitMs(deviceWaitMs)
{
}

std::string dxPilvoCli::Usage()
{
    return "usage: pilvo-cli [--serial N] COMMAND [ARGUMENTS]\n"
           "Reads, writes and converts the settings of Pilvo USB lighting-network interfaces.\n"
           "\n"
           "Commands:\n"
           "  list              one line per attached Pilvo: device node, serial number and\n"
           "                    name, or why the device cannot be opened\n"
           "  read [-o FILE]    read the device's settings and write them as a configuration\n"
           "                    file (.plv) to FILE, exactly as named, or to standard output\n"
           "  write FILE        load the configuration FILE as the wizard's load page does,\n"
           "                    program the device with it and verify the settings read back\n"
           "  show FILE         the settings of the configuration FILE in readable form\n"
           "  encode FILE       the 60-byte settings record made from FILE's values over an\n"
           "                    all-zero record, as 120 hexadecimal digits\n"
           "  decode HEX...     the configuration file of a settings record given in\n"
           "                    hexadecimal (spaces allowed; at most 64 bytes; bytes missing\n"
           "                    from a record shorter than 60 read as 0)\n"
           "\n"
           "Options:\n"
           "  --serial N        read or write the attached Pilvo with serial number N; needed\n"
           "                    when several are attached\n"
           "  --help            show this text\n"
           "  --version         show the program's version\n"
           "\n"
           "Exit status: 0 on success, 1 when no device answers or a transfer fails,\n"
           "2 for a usage error or rejected input.\n";
}

int dxPilvoCli::Run(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words;
    std::optional<std::string> output;
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        if (argument == "--help")
        {
            m_Out << Usage();
            return EXIT_OK;
        }
        if (argument == "--version")
        {
            m_Out << "pilvo-cli " << PILVO_VERSION << "\n";
            return EXIT_OK;
        }
        if (argument == "--serial" || argument == "-o")
        {
            if (index + 1 >= arguments.size())
                return Fail(EXIT_USAGE, argument + " needs a value");
            const std::string& value = arguments[++index];
            if (argument == "-o")
                output = value;
            else
            {
                unsigned int serial = 0;
                if (!ParseSerial(value, serial))
                    return Fail(EXIT_USAGE, "--serial takes a number from 0 to 65535");
                m_Serial = serial;
            }
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-')
            return Fail(EXIT_USAGE, "unknown option " + argument);
        words.push_back(argument);
    }
    if (words.empty())
        return Fail(EXIT_USAGE, "no command given");

    const std::string command = words[0];
    const std::vector<std::string> operands(words.begin() + 1, words.end());
    if (output && command != "read")
        return Fail(EXIT_USAGE, "-o applies to read only");
    if (m_Serial && command != "read" && command != "write")
        return Fail(EXIT_USAGE, "--serial applies to read and write only");

    const bool takesNoOperand = command == "list" || command == "read";
    const bool takesFile = command == "write" || command == "show" || command == "encode";
    if (!takesNoOperand && !takesFile && command != "decode")
        return Fail(EXIT_USAGE, "unknown command " + command);
    if (takesNoOperand && !operands.empty())
        return Fail(EXIT_USAGE, command + " takes no argument");
    if (takesFile && operands.size() != 1)
        return Fail(EXIT_USAGE, command + " takes one FILE");
    if (command == "decode" && operands.empty())
        return Fail(EXIT_USAGE, "decode takes the record in hexadecimal");

    if (command == "list")
        return List();
    if (command == "read")
        return Read(output.value_or(std::string()));
    if (command == "write")
        return Write(operands[0]);
    if (command == "show")
        return Show(operands[0]);
    if (command == "encode")
        return Encode(operands[0]);
    std::string hex;
    for (const std::string& operand : operands)
        hex += operand + " ";
    return Decode(hex);
}

int dxPilvoCli::List()
{
    dxCliDevices devices;
    if (!devices.Find(m_DeviceWaitMs))
        return Fail(EXIT_DEVICE, "cannot watch for USB devices");
    if (devices.GetNodes().empty())
        return Fail(EXIT_DEVICE, "no Pilvo found");
    int status = EXIT_OK;
    for (const std::string& node : devices.GetNodes())
    {
        dxPilvo pilvo;
        std::string error;
        if (dxCliDevices::Connect(pilvo, node, error))
            m_Out << node << "\t" << pilvo.m_SerialNumber << "\t"
                  << Printable(pilvo.m_Name.GetValue()) << "\n";
        else
        {
            m_Out << node << "\t-\t" << error << "\n";
            status = EXIT_DEVICE;
        }
    }
    return status;
}

std::unique_ptr<dxPilvo> dxPilvoCli::ConnectDevice(int& status)
{
    status = EXIT_DEVICE;
    dxCliDevices devices;
    if (!devices.Find(m_DeviceWaitMs))
    {
        Fail(EXIT_DEVICE, "cannot watch for USB devices");
        return nullptr;
    }
    const std::vector<std::string> nodes = devices.GetNodes();
    if (nodes.empty())
    {
        Fail(EXIT_DEVICE, "no Pilvo found");
        return nullptr;
    }
    if (!m_Serial && nodes.size() > 1)
    {
        status = Fail(EXIT_USAGE, std::to_string(nodes.size()) +
                                      " Pilvos are attached; choose one with --serial");
        return nullptr;
    }
    std::string seen;
    for (const std::string& node : nodes)
    {
        auto pilvo = std::make_unique<dxPilvo>();
        std::string error;
        if (!dxCliDevices::Connect(*pilvo, node, error))
        {
            // Without --serial this is the one device; with it, a device
            // that cannot be read may still be the one asked for.
            if (!m_Serial)
            {
                // A node that did not open was reported on the error stream
                // by the transport already, with the same reason.
                if (pilvo->m_HidUsb.HasDevice())
                    Fail(EXIT_DEVICE, node + ": " + error);
                return nullptr;
            }
            seen += (seen.empty() ? "" : ", ") + node + " unreadable";
            continue;
        }
        if (!m_Serial || static_cast<unsigned int>(pilvo->m_SerialNumber) == *m_Serial)
        {
            status = EXIT_OK;
            return pilvo;
        }
        seen += (seen.empty() ? "" : ", ") + std::to_string(pilvo->m_SerialNumber);
    }
    Fail(EXIT_DEVICE,
         "no Pilvo with serial " + std::to_string(*m_Serial) + " (found " + seen + ")");
    return nullptr;
}

int dxPilvoCli::Read(const std::string& output)
{
    int status = EXIT_OK;
    const std::unique_ptr<dxPilvo> pilvo = ConnectDevice(status);
    if (!pilvo)
        return status;
    if (output.empty())
    {
        m_Out << dxPilvoConfig::ToText(*pilvo);
        return EXIT_OK;
    }
    wxString reason;
    if (!dxPilvoConfig::SaveFile(*pilvo, wxString::FromUTF8(output), reason))
        return Fail(EXIT_DEVICE, output + ": " + Utf8(reason));
    return EXIT_OK;
}

int dxPilvoCli::Write(const std::string& file)
{
    // The file is checked before any device is touched.
    dxPilvoConfig config;
    if (!ReadConfig(file, config))
        return EXIT_USAGE;
    int status = EXIT_OK;
    const std::unique_ptr<dxPilvo> pilvo = ConnectDevice(status);
    if (!pilvo)
        return status;
    // Over the record just read, as the wizard loads a file while the
    // device is connected: what the file does not set keeps the device's
    // value.
    config.ApplyTo(*pilvo);
    const std::string serial = "serial " + std::to_string(pilvo->m_SerialNumber);
    if (!pilvo->SaveSettings())
        return Fail(EXIT_DEVICE, serial + ": writing the settings failed");
    const std::vector<unsigned char> written = Encoded(pilvo->m_Settings);
    if (!pilvo->LoadSettings())
        return Fail(EXIT_DEVICE, serial + ": reading the settings back failed");
    const std::vector<unsigned char> readBack = Encoded(pilvo->m_Settings);
    if (readBack != written)
        return Fail(EXIT_DEVICE, serial + ": the settings read back differ at offsets " +
                                     DifferingOffsets(written, readBack));
    m_Out << "programmed and verified " << serial << "\n";
    return EXIT_OK;
}

int dxPilvoCli::Show(const std::string& file)
{
    dxPilvoConfig config;
    if (!ReadConfig(file, config))
        return EXIT_USAGE;
    dxPilvo pilvo;
    config.ApplyTo(pilvo);
    const auto enabled = [](bool value) { return value ? "enabled" : "disabled"; };
    const auto port =
        [](const bxBoolProperty& mode, const bxEnumProperty& type, const bxUIntProperty& id)
    {
        // The port page corrects an ID out of its type's range when it shows
        // the port, and the device gets the corrected one.
        return dxPortSummary::Text(mode.GetValue(), type.GetValue(),
                                   dxUniverse::CorrectID(type.GetValue(), id.GetValue()))
            .utf8_string();
    };
    m_Out << "Name:           " << Printable(pilvo.m_Name.GetValue()) << "\n"
          << "IP address:     " << Printable(pilvo.m_IPAddress.GetValue()) << "\n"
          << "Subnet mask:    " << Printable(pilvo.m_SubnetMask.GetValue()) << "\n"
          << "DHCP server:    " << enabled(pilvo.m_DHCPServerEnabled.GetValue()) << "\n"
          << "Remote control: " << enabled(pilvo.m_RemoteEnabled.GetValue()) << "\n"
          << "LED address:    " << pilvo.m_LEDAddress.GetValue() << "\n"
          << "Port 1:         "
          << port(pilvo.m_Port1Mode, pilvo.m_Port1UniverseType, pilvo.m_Port1UniverseID) << "\n"
          << "Port 2:         "
          << port(pilvo.m_Port2Mode, pilvo.m_Port2UniverseType, pilvo.m_Port2UniverseID) << "\n";
    return EXIT_OK;
}

int dxPilvoCli::Encode(const std::string& file)
{
    dxPilvoConfig config;
    if (!ReadConfig(file, config))
        return EXIT_USAGE;
    dxPilvo pilvo;
    config.ApplyTo(pilvo);
    pilvo.m_Settings = dxDeviceSettings();
    pilvo.PackPropertiesIntoSettings();
    const std::vector<unsigned char> record = Encoded(pilvo.m_Settings);
    m_Out << dxRecordHex::Format(record.data(), record.size()) << "\n";
    return EXIT_OK;
}

int dxPilvoCli::Decode(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    std::string error;
    if (!dxRecordHex::Parse(hex, REPORT_SIZE, bytes, error))
        return Fail(EXIT_USAGE, "decode: " + error);
    if (bytes.size() < dxDeviceSettings::SIZE)
        m_Err << "pilvo-cli: a short report of " << bytes.size()
              << " bytes; the missing bytes read as 0\n";
    std::array<unsigned char, REPORT_SIZE> report{};
    std::copy(bytes.begin(), bytes.end(), report.begin());
    dxPilvo pilvo;
    pilvo.m_Settings.Decode(report.data());
    pilvo.ApplySettingsToProperties();
    m_Out << dxPilvoConfig::ToText(pilvo);
    return EXIT_OK;
}

bool dxPilvoCli::ReadConfig(const std::string& file, dxPilvoConfig& config)
{
    const dxPilvoConfig::Result result = config.ReadFile(wxString::FromUTF8(file));
    if (result == dxPilvoConfig::ACCEPTED)
        return true;
    Fail(EXIT_USAGE, file + ": " + Utf8(config.GetReason()));
    return false;
}

int dxPilvoCli::Fail(int status, const std::string& message)
{
    m_Err << "pilvo-cli: " << message << "\n";
    return status;
}
