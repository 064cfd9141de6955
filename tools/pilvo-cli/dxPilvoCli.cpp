#include "dxPilvoCli.h"

#include "dxBackup.h"
#include "dxCliDevices.h"
#include "dxConfigCheck.h"
#include "dxDeviceSettings.h"
#include "dxFileOutput.h"
#include "dxJsonWriter.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxRecordHex.h"
#include "dxSettingsView.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace
{
// The largest feature report the device sends; bytes past the record are
// ignored, as the device object ignores them.
constexpr std::size_t REPORT_SIZE = 64;
// A value longer than this is cut in messages, which stay one line.
constexpr std::size_t MAX_QUOTED_LENGTH = 60;

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::vector<unsigned char> Encoded(const dxDeviceSettings& settings)
{
    std::vector<unsigned char> bytes(dxDeviceSettings::SIZE);
    settings.Encode(bytes.data());
    return bytes;
}

// The offsets where a and b differ.
std::vector<std::size_t> DifferingOffsets(const std::vector<unsigned char>& a,
                                          const std::vector<unsigned char>& b)
{
    std::vector<std::size_t> offsets;
    for (std::size_t offset = 0; offset < a.size() && offset < b.size(); ++offset)
    {
        if (a[offset] != b[offset])
            offsets.push_back(offset);
    }
    return offsets;
}

// The record's bytes that no setting shows and the write mapping rewrites:
// the reserved words, the direction copies and the flags' reserved bits.
// The offsets where before and after differ among them.
std::vector<std::size_t> OtherDifferingOffsets(const std::vector<unsigned char>& before,
                                               const std::vector<unsigned char>& after)
{
    constexpr unsigned char SHOWN_FLAG_BITS =
        dxDeviceSettings::FLAG_REMOTE_ENABLED | dxDeviceSettings::FLAG_DHCP_SERVER_ENABLED;
    static const std::size_t OTHER[] = {8,  9,  10, 11, 13, 14, 15, 45, 48,
                                        49, 50, 51, 53, 56, 57, 58, 59};
    std::vector<std::size_t> offsets;
    if ((before[12] ^ after[12]) & ~SHOWN_FLAG_BITS)
        offsets.push_back(12);
    for (const std::size_t offset : OTHER)
    {
        if (before[offset] != after[offset])
            offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// "0, 1, 18".
std::string Join(const std::vector<std::size_t>& offsets)
{
    std::string text;
    for (const std::size_t offset : offsets)
        text += (text.empty() ? "" : ", ") + std::to_string(offset);
    return text;
}

// A reason for a line of a table: a permission hint spans several lines.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char character : text)
    {
        if (character == '\n' || character == '\t')
        {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        }
        else if (character != ' ' || line.empty() || line.back() != ' ')
            line += character;
    }
    return line;
}

std::string IncompleteRecord(const std::string& node)
{
    return Utf8(wxString::Format(_("%s: only part of the settings record arrived; the bytes that "
                                   "did not arrive read as 0"),
                                 wxString::FromUTF8(node)));
}

// A value from a file in a message: control characters escaped, cut when
// long.
std::string Quoted(const wxString& value)
{
    std::string text = dxSettingsView::Printable(value.Left(MAX_QUOTED_LENGTH));
    if (value.length() > MAX_QUOTED_LENGTH)
        text += "...";
    return "\"" + text + "\"";
}

} // namespace

// A device found and read, with the node it was found at.
struct dxPilvoCli::Device
{
    std::unique_ptr<dxPilvo> pilvo;
    std::string node;

    // "serial 1001 (/dev/hidraw3)", for messages; the node alone when the
    // record arrived in part, whose serial number may be one of the zeros.
    std::string Name() const
    {
        if (!pilvo->IsRecordComplete())
            return node;
        return Utf8(
            wxString::Format(_("serial %d (%s)"), pilvo->m_SerialNumber, wxString::FromUTF8(node)));
    }
};

dxPilvoCli::dxPilvoCli(std::istream& in, std::ostream& out, std::ostream& err, int deviceWaitMs)
    : m_In(in), m_Out(out), m_Err(err), m_DeviceWaitMs(deviceWaitMs)
{
}

int dxPilvoCli::Run(const std::vector<std::string>& arguments)
{
    std::string error;
    if (!dxCliOptions::Parse(arguments, m_Options, error))
    {
        if (arguments.empty())
            m_Err << dxCliOptions::Synopsis();
        else
            m_Err << "pilvo-cli: " << error << "\n";
        m_Err << Utf8(_("Try 'pilvo-cli --help' for more information.")) << "\n";
        return EXIT_USAGE;
    }
    int status = EXIT_OK;
    if (m_Options.help)
        m_Out << dxCliOptions::Usage();
    else if (m_Options.version)
        m_Out << "pilvo-cli " << PILVO_VERSION << "\n";
    else
        status = Dispatch();

    // Output that did not arrive is a failure, whatever the command did: a
    // backup to a full disk must not report success.
    errno = 0;
    m_Out.flush();
    if (!m_Out)
    {
        const int error = errno;
        return Fail(
            status == EXIT_OK ? EXIT_DEVICE : status,
            Utf8(wxString::Format(_("cannot write to standard output: %s"),
                                  error ? wxString(std::strerror(error)) : _("write error"))));
    }
    return status;
}

int dxPilvoCli::Dispatch()
{
    const std::string& command = m_Options.command;
    const std::vector<std::string>& operands = m_Options.operands;
    if (command == "list")
        return List();
    if (command == "read")
        return Read();
    if (command == "show")
        return operands.empty() ? ShowDevice() : ShowFile(operands[0]);
    if (command == "write")
        return Write(operands[0]);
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
        return Fail(EXIT_DEVICE, Utf8(_("cannot watch for USB devices (is udev running?)")));
    if (devices.GetNodes().empty())
        return Fail(EXIT_DEVICE, Utf8(_("no Pilvo found")));
    int status = EXIT_OK;
    dxJsonWriter json;
    json.BeginArray();
    for (const std::string& node : devices.GetNodes())
    {
        dxPilvo pilvo;
        std::string error;
        const bool read = dxCliDevices::Connect(pilvo, node, error);
        if (!read)
            status = EXIT_DEVICE;
        else if (!pilvo.IsRecordComplete())
            Warn(IncompleteRecord(node));
        const dxSettingsView view(pilvo.m_Settings);
        const std::string ip = view.Text(dxSettingsView::IP_ADDRESS);
        if (!m_Options.json)
        {
            if (read)
                m_Out << node << "\t" << view.SerialNumber() << "\t" << view.MACAddress() << "\t"
                      << ip << "\t" << view.Text(dxSettingsView::NAME) << "\n";
            else
                m_Out << node << "\t-\t-\t-\t" << OneLine(error) << "\n";
            continue;
        }
        json.BeginObject().Key("node").String(node);
        if (read)
        {
            json.Key("serial").Number(view.SerialNumber());
            json.Key("mac_address").String(view.MACAddress());
            json.Key("ip_address").String(ip);
            json.Key("name").String(Utf8(pilvo.m_Settings.GetName()));
            json.Key("error").Null();
        }
        else
        {
            for (const char* key : {"serial", "mac_address", "ip_address", "name"})
                json.Key(key).Null();
            json.Key("error").String(error);
        }
        json.EndObject();
    }
    json.EndArray();
    if (m_Options.json)
        m_Out << json.Text();
    return status;
}

std::unique_ptr<dxPilvoCli::Device> dxPilvoCli::ConnectDevice(int& status)
{
    status = EXIT_DEVICE;
    dxCliDevices devices;
    if (!devices.Find(m_DeviceWaitMs))
    {
        Fail(EXIT_DEVICE, Utf8(_("cannot watch for USB devices (is udev running?)")));
        return nullptr;
    }
    const std::vector<std::string> nodes = devices.GetNodes();
    if (nodes.empty())
    {
        Fail(EXIT_DEVICE, Utf8(_("no Pilvo found")));
        return nullptr;
    }
    if (!m_Options.serial && nodes.size() > 1)
    {
        status = Fail(EXIT_USAGE, Utf8(wxString::Format(_("%zu Pilvos are attached; choose one "
                                                          "with --serial (pilvo-cli list shows "
                                                          "their serial numbers)"),
                                                        nodes.size())));
        return nullptr;
    }
    std::string found;
    std::string unreadable;
    for (const std::string& node : nodes)
    {
        auto device = std::make_unique<Device>();
        device->pilvo = std::make_unique<dxPilvo>();
        device->node = node;
        std::string error;
        if (!dxCliDevices::Connect(*device->pilvo, node, error))
        {
            // Without --serial this is the one device; with it, a device
            // that cannot be read may be the one asked for.
            if (!m_Options.serial)
            {
                Fail(EXIT_DEVICE, node + ": " + error);
                return nullptr;
            }
            unreadable += (unreadable.empty() ? "" : "; ") + node + ": " + error;
            continue;
        }
        if (!m_Options.serial ||
            static_cast<unsigned int>(device->pilvo->m_SerialNumber) == *m_Options.serial)
        {
            status = EXIT_OK;
            return device;
        }
        if (!device->pilvo->IsRecordComplete())
        {
            unreadable += (unreadable.empty() ? "" : "; ") + node + ": " +
                          Utf8(_("only part of its settings record arrived"));
            continue;
        }
        found += (found.empty() ? "" : ", ") + std::to_string(device->pilvo->m_SerialNumber);
    }
    // A device that could not be read may be the one asked for: that is no
    // "not found".
    wxString message = unreadable.empty()
                           ? wxString::Format(_("no Pilvo with serial %u (found %s)"),
                                              *m_Options.serial, wxString::FromUTF8(found))
                           : wxString::Format(_("cannot tell which Pilvo has serial %u: %s"),
                                              *m_Options.serial, wxString::FromUTF8(unreadable));
    if (!unreadable.empty() && !found.empty())
        message += wxString::Format(_(" (the others are %s)"), wxString::FromUTF8(found));
    Fail(EXIT_DEVICE, Utf8(message));
    return nullptr;
}

std::unique_ptr<dxPilvoCli::Device> dxPilvoCli::ConnectForReading(int& status)
{
    std::unique_ptr<Device> device = ConnectDevice(status);
    if (device && !device->pilvo->IsRecordComplete())
        Warn(IncompleteRecord(device->node));
    return device;
}

bool dxPilvoCli::Emit(const std::string& text)
{
    if (!m_Options.output || *m_Options.output == "-")
    {
        m_Out << text;
        return true;
    }
    std::string reason;
    if (dxFileOutput::Write(*m_Options.output, text, reason))
        return true;
    Fail(EXIT_DEVICE, *m_Options.output + ": " + reason);
    return false;
}

std::string dxPilvoCli::DeviceJson(const Device& device)
{
    const dxSettingsView view(device.pilvo->m_Settings);
    dxJsonWriter json;
    json.BeginObject();
    json.Key("node").String(device.node);
    json.Key("serial").Number(view.SerialNumber());
    json.Key("mac_address").String(view.MACAddress());
    json.Key("record_complete").Bool(device.pilvo->IsRecordComplete());
    json.Key("settings").BeginObject();
    view.WriteJson(json);
    json.EndObject();
    json.EndObject();
    return json.Text();
}

int dxPilvoCli::Read()
{
    // The output is checked before the device is touched: a path that
    // cannot be written is a usage error, found before any transfer.
    std::string reason;
    if (m_Options.output && *m_Options.output != "-" &&
        !dxFileOutput::Check(*m_Options.output, reason))
        return Fail(EXIT_USAGE, *m_Options.output + ": " + reason);
    int status = EXIT_OK;
    const std::unique_ptr<Device> device = ConnectForReading(status);
    if (!device)
        return status;
    const std::string text =
        m_Options.json ? DeviceJson(*device) : dxPilvoConfig::ToText(*device->pilvo);
    return Emit(text) ? EXIT_OK : EXIT_DEVICE;
}

int dxPilvoCli::ShowDevice()
{
    int status = EXIT_OK;
    const std::unique_ptr<Device> device = ConnectForReading(status);
    if (!device)
        return status;
    if (m_Options.json)
    {
        m_Out << DeviceJson(*device);
        return EXIT_OK;
    }
    const dxSettingsView view(device->pilvo->m_Settings);
    m_Out << dxSettingsView::Row(Utf8(_("Device")), device->node)
          << dxSettingsView::Row(Utf8(_("Serial number")), std::to_string(view.SerialNumber()))
          << dxSettingsView::Row(Utf8(_("MAC address")), view.MACAddress()) << view.Lines();
    return EXIT_OK;
}

int dxPilvoCli::ShowFile(const std::string& file)
{
    dxPilvoConfig config;
    if (!ReadConfig(file, config))
        return EXIT_USAGE;
    const dxConfigCheck check(config.GetRoot());

    // The values as they reach the device: what the lenient reading makes
    // of the file (the only way a value that does not pass could reach it,
    // with --force), with the values that passed over it (a universe type
    // given by name), packed into a record and shown from there.
    dxPilvo pilvo;
    config.ApplyTo(pilvo);
    check.ApplyTo(pilvo);
    pilvo.m_Settings = dxDeviceSettings();
    pilvo.PackPropertiesIntoSettings();
    const dxSettingsView view(pilvo.m_Settings, &check);

    std::vector<std::size_t> warnings;
    for (std::size_t index = 0; index < check.GetProblems().size(); ++index)
    {
        if (!m_Options.partial || !check.GetProblems()[index].missing)
            warnings.push_back(index);
    }
    if (!m_Options.json)
    {
        for (const std::size_t index : warnings)
            Warn(ProblemLine(file, check, index));
        m_Out << view.Lines();
        return EXIT_OK;
    }
    dxJsonWriter json;
    json.BeginObject();
    json.Key("file").String(file);
    json.Key("settings").BeginObject();
    view.WriteJson(json);
    json.EndObject();
    json.Key("problems").BeginArray();
    for (const std::size_t index : warnings)
    {
        const dxConfigCheck::Problem& problem = check.GetProblems()[index];
        json.BeginObject();
        json.Key("where").String(Utf8(problem.where));
        json.Key("value");
        problem.missing ? json.Null() : json.String(Utf8(problem.value));
        json.Key("missing").Bool(problem.missing);
        json.Key("reason").String(Utf8(problem.reason));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    m_Out << json.Text();
    return EXIT_OK;
}

int dxPilvoCli::Write(const std::string& file)
{
    // The file is checked before any device is touched.
    dxPilvoConfig config;
    if (!ReadConfig(file, config))
        return EXIT_USAGE;
    std::unique_ptr<dxConfigCheck> check;
    if (!m_Options.force)
    {
        check = std::make_unique<dxConfigCheck>(config.GetRoot());
        if (!RefuseProblems(file, *check))
            return EXIT_USAGE;
    }
    int status = EXIT_OK;
    const std::unique_ptr<Device> device = ConnectDevice(status);
    if (!device)
        return status;
    dxPilvo& pilvo = *device->pilvo;
    // The bytes a short report lacked read as 0; written back they would
    // wipe the device's MAC address and serial number.
    if (!pilvo.IsRecordComplete())
        return Fail(EXIT_DEVICE,
                    Utf8(wxString::Format(_("%s: only part of the settings record arrived; "
                                            "nothing is written, since the bytes that did not "
                                            "arrive (the MAC address and serial number among "
                                            "them) would go back as zeros"),
                                          wxString::FromUTF8(device->node))));
    if (check)
    {
        // An ID the file gives without its type is written with the
        // device's type, known only now.
        check->CheckAgainst(pilvo);
        if (!RefuseProblems(file, *check))
            return EXIT_USAGE;
    }

    const dxDeviceSettings before = pilvo.m_Settings;
    const std::string previous = dxPilvoConfig::ToText(pilvo);
    // Over the record just read, as the wizard loads a file while the device
    // is connected: what the file does not set keeps the device's value.
    if (check)
        check->ApplyTo(pilvo);
    else
        config.ApplyTo(pilvo);
    pilvo.PackPropertiesIntoSettings();
    const dxDeviceSettings after = pilvo.m_Settings;

    if (m_Options.dryRun)
    {
        m_Out << Utf8(wxString::Format(_("%s: what writing %s would change (nothing written):"),
                                       wxString::FromUTF8(device->Name()),
                                       wxString::FromUTF8(file)))
              << "\n"
              << dxSettingsView::Changes(dxSettingsView(before), dxSettingsView(after));
        // What the write changes whatever the file says: the bytes the write
        // mapping rewrites from the device's own values.
        dxPilvo unchanged;
        unchanged.m_Settings = before;
        unchanged.ApplySettingsToProperties();
        unchanged.PackPropertiesIntoSettings();
        const std::vector<std::size_t> others =
            OtherDifferingOffsets(Encoded(before), Encoded(unchanged.m_Settings));
        if (!others.empty())
            m_Out << dxSettingsView::Row(
                Utf8(_("Other bytes")),
                Utf8(wxString::Format(wxPLURAL("offset %s, reserved, is written as 0",
                                               "offsets %s, reserved, are written as 0",
                                               others.size()),
                                      wxString::FromUTF8(Join(others)))));
        return EXIT_OK;
    }

    // Named now: a failed write or read-back may leave the device object
    // without the record it names the device by.
    const wxString name = wxString::FromUTF8(device->Name());
    std::string backup;
    if (!m_Options.noBackup)
    {
        std::string reason;
        backup = dxBackup::Save(previous, static_cast<unsigned int>(pilvo.m_SerialNumber),
                                m_Time ? m_Time : std::time(nullptr), reason);
        if (backup.empty())
            return Fail(EXIT_DEVICE,
                        Utf8(wxString::Format(_("%s: not written: the previous settings cannot be "
                                                "kept as a backup: %s (--no-backup writes "
                                                "without one)"),
                                              name, wxString::FromUTF8(reason))));
    }
    if (!pilvo.SaveSettings())
    {
        // A failed transfer has its system error; the check before the write
        // (a short report, another device in its place) refuses without one.
        const wxString& transferError = pilvo.m_HidUsb.GetTransferError();
        return Fail(
            EXIT_DEVICE,
            Utf8(wxString::Format(_("%s: writing the settings failed: %s"), name,
                                  transferError.empty() ? pilvo.GetWriteError() : transferError)));
    }
    const std::vector<unsigned char> written = Encoded(pilvo.m_Settings);
    const std::string keptIn =
        backup.empty()
            ? std::string()
            : Utf8(wxString::Format(_("previous settings kept in %s"), wxString::FromUTF8(backup)));
    // The device may now hold the new settings, or something else: the
    // user needs the backup's path to put the previous ones back.
    auto unverified = [&](const wxString& message)
    {
        const int status = Fail(EXIT_DEVICE, Utf8(message));
        if (!keptIn.empty())
            Fail(status, keptIn);
        return status;
    };
    if (!pilvo.LoadSettings())
        return unverified(wxString::Format(_("%s: the settings were sent, but reading them back "
                                             "failed: %s"),
                                           name, pilvo.m_HidUsb.GetTransferError()));
    const std::vector<unsigned char> readBack = Encoded(pilvo.m_Settings);
    if (readBack != written)
        return unverified(
            wxString::Format(_("%s: the settings read back differ at offsets %s"), name,
                             wxString::FromUTF8(Join(DifferingOffsets(written, readBack)))));
    m_Out << Utf8(wxString::Format(_("programmed and verified %s"), name)) << "\n";
    if (!keptIn.empty())
        m_Out << keptIn << "\n";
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
        Warn(Utf8(wxString::Format(wxPLURAL("a short report of %zu byte; the missing bytes read "
                                            "as 0",
                                            "a short report of %zu bytes; the missing bytes read "
                                            "as 0",
                                            bytes.size()),
                                   bytes.size())));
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
    dxPilvoConfig::Result result;
    if (file == "-")
    {
        // One byte more than a file may hold, so that a larger one is
        // refused as too large.
        std::string bytes;
        char chunk[4096];
        while (bytes.size() <= dxPilvoConfig::MAX_FILE_SIZE &&
               m_In.read(chunk, sizeof chunk).gcount() > 0)
            bytes.append(chunk, static_cast<std::size_t>(m_In.gcount()));
        result = config.ReadText(bytes);
    }
    else
        result = config.ReadFile(wxString::FromUTF8(file));
    if (result == dxPilvoConfig::ACCEPTED)
        return true;
    Fail(EXIT_USAGE, file + ": " + Utf8(config.GetReason()));
    return false;
}

bool dxPilvoCli::RefuseProblems(const std::string& file, const dxConfigCheck& check)
{
    bool refused = false;
    for (std::size_t index = 0; index < check.GetProblems().size(); ++index)
    {
        if (m_Options.partial && check.GetProblems()[index].missing)
            continue;
        Fail(EXIT_USAGE, ProblemLine(file, check, index));
        refused = true;
    }
    return !refused;
}

std::string dxPilvoCli::ProblemLine(const std::string& file, const dxConfigCheck& check,
                                    std::size_t index) const
{
    const dxConfigCheck::Problem& problem = check.GetProblems()[index];
    const wxString where = wxString::FromUTF8(file) + ": " + problem.where;
    if (problem.missing)
        return Utf8(
            wxString::Format(_("%s is missing (--partial keeps the device's value)"), where));
    // An attribute's value is quoted, an element's problem stands alone.
    if (problem.where.Contains(" "))
        return Utf8(where) + "=" + Quoted(problem.value) + ": " + Utf8(problem.reason);
    return Utf8(where + ": " + problem.reason);
}

int dxPilvoCli::Fail(int status, const std::string& message)
{
    m_Err << "pilvo-cli: " << message << "\n";
    return status;
}

void dxPilvoCli::Warn(const std::string& message)
{
    m_Err << "pilvo-cli: " << Utf8(_("warning: ")) << message << "\n";
}
