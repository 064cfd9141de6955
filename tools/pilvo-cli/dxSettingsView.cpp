/*
 * Renders a dxDeviceSettings record in three forms: aligned text lines, a before-and-after
 * comparison and JSON members. When a dxConfigCheck is given, any field for which it has no text
 * is shown as left to the device instead of with the record's value. Without a check, every field
 * is treated as known. Text produces each value, which Lines and Changes pass through Row for
 * padding, and WriteJson follows the same choices but writes null where Text says the value is the
 * device's. Port values come from dxUniverse::Decode of the record's universe, or from the file's
 * own ID text when the file gives no type.
 */
#include "dxSettingsView.h"

#include "dxJsonWriter.h"
#include "dxPilvo.h"
#include "dxPortSummary.h"
#include "dxUniverse.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdio>

namespace
{
using Field = dxConfigCheck::Field;

// The file's fields each port line shows: mode, universe ID, universe type.
constexpr std::array<std::array<Field, 3>, 2> PORT_FIELDS = {{
    {dxConfigCheck::PORT1_MODE, dxConfigCheck::PORT1_UNIVERSE_ID,
     dxConfigCheck::PORT1_UNIVERSE_TYPE},
    {dxConfigCheck::PORT2_MODE, dxConfigCheck::PORT2_UNIVERSE_ID,
     dxConfigCheck::PORT2_UNIVERSE_TYPE},
}};

// The type's name as the port page shows it; the names are the protocols'
// own and not translated.
const char* TypeName(int type)
{
    // Any type other than Art-Net and sACN is named Shownet.
    switch (type)
    {
    case dxUNIVERSE_ARTNET:
        return "Art-Net";
    case dxUNIVERSE_SACN:
        return "sACN";
    default:
        return "Shownet";
    }
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string UnknownText()
{
    return Utf8(_("the device's value (not in the file)"));
}

std::string Enabled(bool enabled)
{
    return Utf8(enabled ? _("enabled") : _("disabled"));
}

bool IsInput(const dxDevicePortSettings& port)
{
    return port.Direction == dxDevicePortSettings::DIRECTION_INPUT;
}
} // namespace

dxSettingsView::dxSettingsView(const dxDeviceSettings& record, const dxConfigCheck* file)
    : m_Record(record), m_File(file)
{
}

// fields[1] is the port's ID field and fields[2] its type field, following the PORT_FIELDS order.
bool dxSettingsView::UniverseID(const dxDevicePortSettings& port, int index, wxString& id) const
{
    const std::array<Field, 3>& fields = PORT_FIELDS[index];
    if (IsUnknown(fields[1]))
        return false;
    if (IsUnknown(fields[2]))
    {
        // Reaching this line means the type is unknown, so m_File is set, and the ID is known, so
        // GetText returns text for it; the ID is taken exactly as the file wrote it.
        id = *m_File->GetText(fields[1]);
        return true;
    }
    int type = 0;
    unsigned int number = 0;
    if (!dxUniverse::Decode(port.Universe, type, number))
        return false;
    id = wxString::Format("%u", number);
    return true;
}

std::string dxSettingsView::Label(Line line)
{
    switch (line)
    {
    case NAME:
        return Utf8(_("Name"));
    case IP_ADDRESS:
        return Utf8(_("IP address"));
    case SUBNET_MASK:
        return Utf8(_("Subnet mask"));
    case DHCP_SERVER:
        return Utf8(_("DHCP server"));
    case REMOTE_CONTROL:
        return Utf8(_("Remote control"));
    case LED_ADDRESS:
        return Utf8(_("LED address"));
    case PORT1:
        return Utf8(_("Port 1"));
    default:
        return Utf8(_("Port 2"));
    }
}

std::string dxSettingsView::Text(Line line) const
{
    switch (line)
    {
    case NAME:
        // The name goes through Printable, so control characters in it cannot split the row.
        return IsUnknown(dxConfigCheck::NAME) ? UnknownText() : Printable(m_Record.GetName());
    case IP_ADDRESS:
        return IsUnknown(dxConfigCheck::IP_ADDRESS)
                   ? UnknownText()
                   : Utf8(dxPilvo::UInt32ToIPString(m_Record.IPAddress));
    case SUBNET_MASK:
        return IsUnknown(dxConfigCheck::SUBNET_MASK)
                   ? UnknownText()
                   : Utf8(dxPilvo::UInt32ToIPString(m_Record.SubnetMask));
    case DHCP_SERVER:
        return IsUnknown(dxConfigCheck::DHCP_SERVER_ENABLED)
                   ? UnknownText()
                   : Enabled(m_Record.Flags & dxDeviceSettings::FLAG_DHCP_SERVER_ENABLED);
    case REMOTE_CONTROL:
        return IsUnknown(dxConfigCheck::REMOTE_ENABLED)
                   ? UnknownText()
                   : Enabled(m_Record.Flags & dxDeviceSettings::FLAG_REMOTE_ENABLED);
    case LED_ADDRESS:
        if (IsUnknown(dxConfigCheck::LED_ADDRESS))
            return UnknownText();
        // Address 0 is labelled as the status LED, and every other address as an RGB LED.
        return Utf8(
            wxString::Format(m_Record.LEDAddress == 0 ? _("%u (status LED)") : _("%u (RGB LED)"),
                             static_cast<unsigned int>(m_Record.LEDAddress)));
    case PORT1:
        return PortText(m_Record.Port1, 0);
    default:
        return PortText(m_Record.Port2, 1);
    }
}

std::string dxSettingsView::PortText(const dxDevicePortSettings& port, int index) const
{
    const std::array<Field, 3>& fields = PORT_FIELDS[index];
    const bool input = IsInput(port);
    int type = -1;
    unsigned int id = 0;
    const bool typed = dxUniverse::Decode(port.Universe, type, id);
    const bool modeKnown = !IsUnknown(fields[0]);
    const bool idKnown = !IsUnknown(fields[1]);
    const bool typeKnown = !IsUnknown(fields[2]);

    // When any of the three fields is left to the device, only the known parts are listed. For
    // example, with the mode known as input, the type unknown and the file giving "5" as the ID,
    // the result is "Input, universe ID 5; the rest is the device's (not in the file)".
    if (!modeKnown || !idKnown || !typeKnown)
    {
        wxString given;
        const auto add = [&given](const wxString& part)
        { given += (given.empty() ? "" : ", ") + part; };
        if (modeKnown)
            add(input ? _("Input") : _("Output"));
        if (typeKnown && typed)
            add(TypeName(type));
        wxString givenID;
        if (UniverseID(port, index, givenID))
            add(wxString::Format(_("universe ID %s"), givenID));
        if (given.empty())
            return UnknownText();
        return Utf8(wxString::Format(_("%s; the rest is the device's (not in the file)"), given));
    }
    // If the universe does not decode to a type, the raw universe number is shown instead.
    if (!typed)
        return Utf8(wxString::Format(_("%s, no universe type (universe number %u)"),
                                     input ? _("Input") : _("Output"),
                                     static_cast<unsigned int>(port.Universe)));
    wxString text = dxPortSummary::Text(input, type, id);
    // The port page counts Art-Net universes from 1; the file and the record
    // count from 0.
    if (type == dxUNIVERSE_ARTNET)
        text += wxString::Format(_("; Universe_ID %u, counted from 0"), id);
    return Utf8(text);
}

std::string dxSettingsView::Row(const std::string& label, const std::string& value)
{
    // One width for every table pilvo-cli prints, whatever the translation.
    static const std::size_t width = []
    {
        std::size_t widest = 0;
        const wxString others[] = {_("Device"), _("Serial number"), _("MAC address")};
        for (const wxString& other : others)
            widest = std::max(widest, other.length());
        for (int line = 0; line < LINE_COUNT; ++line)
            widest = std::max(widest, wxString::FromUTF8(Label(static_cast<Line>(line))).length());
        return widest + 2;
    }();
    const wxString column = wxString::FromUTF8(label) + ":";
    // Lengths are counted in wxString characters, not UTF-8 bytes, so that translated labels with
    // accented letters still line up.
    return Utf8(column + wxString(' ', width > column.length() ? width - column.length() : 1)) +
           value + "\n";
}

std::string dxSettingsView::Lines() const
{
    std::string text;
    for (int line = 0; line < LINE_COUNT; ++line)
        text += Row(Label(static_cast<Line>(line)), Text(static_cast<Line>(line)));
    return text;
}

std::string dxSettingsView::Changes(const dxSettingsView& before, const dxSettingsView& after)
{
    std::string text;
    for (int index = 0; index < LINE_COUNT; ++index)
    {
        const Line line = static_cast<Line>(index);
        const std::string old = before.Text(line);
        const std::string now = after.Text(line);
        text +=
            Row(Label(line),
                old == now ? Utf8(wxString::Format(_("%s (unchanged)"), wxString::FromUTF8(old)))
                           : old + " -> " + now);
    }
    return text;
}

std::string dxSettingsView::MACAddress() const
{
    std::string text;
    for (const std::uint8_t byte : m_Record.MACAddress)
    {
        // Two digits plus the terminator fit in the buffer. The MAC bytes are joined with colons,
        // with no colon before the first.
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned int>(byte));
        text += (text.empty() ? "" : ":") + std::string(digits);
    }
    return text;
}

void dxSettingsView::WriteJson(dxJsonWriter& json) const
{
    json.Key("name");
    IsUnknown(dxConfigCheck::NAME) ? json.Null() : json.String(Utf8(m_Record.GetName()));
    json.Key("ip_address");
    IsUnknown(dxConfigCheck::IP_ADDRESS)
        ? json.Null()
        : json.String(Utf8(dxPilvo::UInt32ToIPString(m_Record.IPAddress)));
    json.Key("subnet_mask");
    IsUnknown(dxConfigCheck::SUBNET_MASK)
        ? json.Null()
        : json.String(Utf8(dxPilvo::UInt32ToIPString(m_Record.SubnetMask)));
    json.Key("dhcp_server");
    IsUnknown(dxConfigCheck::DHCP_SERVER_ENABLED)
        ? json.Null()
        : json.Bool(m_Record.Flags & dxDeviceSettings::FLAG_DHCP_SERVER_ENABLED);
    json.Key("remote_control");
    IsUnknown(dxConfigCheck::REMOTE_ENABLED)
        ? json.Null()
        : json.Bool(m_Record.Flags & dxDeviceSettings::FLAG_REMOTE_ENABLED);
    json.Key("led_address");
    IsUnknown(dxConfigCheck::LED_ADDRESS) ? json.Null() : json.Number(m_Record.LEDAddress);
    json.Key("port1");
    WritePortJson(json, m_Record.Port1, 0);
    json.Key("port2");
    WritePortJson(json, m_Record.Port2, 1);
}

void dxSettingsView::WritePortJson(dxJsonWriter& json, const dxDevicePortSettings& port,
                                   int index) const
{
    const std::array<Field, 3>& fields = PORT_FIELDS[index];
    int type = -1;
    unsigned int id = 0;
    // The universe type is null when the file leaves it out or the universe does not decode. The
    // universe ID comes from UniverseID, and a file's ID text that ToULong cannot read as an
    // unsigned number becomes null as well.
    const bool typed = dxUniverse::Decode(port.Universe, type, id);
    json.BeginObject();
    json.Key("mode");
    IsUnknown(fields[0]) ? json.Null() : json.String(IsInput(port) ? "input" : "output");
    json.Key("universe_type");
    IsUnknown(fields[2]) || !typed ? json.Null() : json.String(TypeName(type));
    json.Key("universe_id");
    wxString givenID;
    unsigned long number = 0;
    UniverseID(port, index, givenID) && givenID.ToULong(&number) ? json.Number(number)
                                                                 : json.Null();
    json.EndObject();
}

// Tab, newline and the backslash itself are escaped, which keeps every escape unambiguous. C0
// controls, DEL and C1 controls (0x7F to 0x9F) become \xNN, so a name "a" U+0001 "b" prints as
// a\x01b, and every other character is kept.
std::string dxSettingsView::Printable(const wxString& text)
{
    wxString result;
    for (const wxUniChar character : text)
    {
        const wxUniChar::value_type code = character.GetValue();
        if (code == '\t')
            result += "\\t";
        else if (code == '\n')
            result += "\\n";
        else if (code == '\\')
            result += "\\\\";
        else if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            result += wxString::Format("\\x%02x", static_cast<unsigned int>(code));
        else
            result += character;
    }
    return Utf8(result);
}
