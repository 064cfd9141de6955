#pragma once

#include "dxConfigCheck.h"
#include "dxDeviceSettings.h"

#include <string>

class dxJsonWriter;

// The settings of a record as pilvo-cli shows them: one line per setting,
// with the values as the device holds them (decoded from the record, so a
// value is shown as it reaches the device, not as a file wrote it), and the
// same values as the members of a JSON object.
//
// A view of a file's values (show FILE) knows which values the file leaves
// to the device: their lines say so and their JSON members are null.
class dxSettingsView
{
public:
    enum Line
    {
        NAME,
        IP_ADDRESS,
        SUBNET_MASK,
        DHCP_SERVER,
        REMOTE_CONTROL,
        LED_ADDRESS,
        PORT1,
        PORT2,
        LINE_COUNT
    };
    // record holds the values; file, when given, is the check of the file
    // they came from, and stays in use while the view lives.
    explicit dxSettingsView(const dxDeviceSettings& record, const dxConfigCheck* file = nullptr);

    // "Name", "IP address", ..., "Port 1", translated.
    static std::string Label(Line line);
    // The value of the line, as text for a person.
    std::string Text(Line line) const;
    // Every line, "Label:" padded so that the values line up.
    std::string Lines() const;
    // A line of the same layout for another value ("Serial number").
    static std::string Row(const std::string& label, const std::string& value);
    // The record's identity, which no file sets: "02:00:00:00:00:01".
    std::string MACAddress() const;
    unsigned int SerialNumber() const { return m_Record.SerialNumber; }
    // One line per setting: "Label: old -> new", or "Label: value (unchanged)".
    static std::string Changes(const dxSettingsView& before, const dxSettingsView& after);

    // The settings as members of the JSON object the caller has begun:
    // name, ip_address, subnet_mask, dhcp_server, remote_control,
    // led_address, port1 and port2 (each an object of mode, universe_type
    // and universe_id).
    void WriteJson(dxJsonWriter& json) const;

    // The name with control characters written as escapes ("\t", "\x01"),
    // so that it keeps to one line.
    static std::string Printable(const wxString& text);

private:
    std::string PortText(const dxDevicePortSettings& port, int port1or2) const;
    void WritePortJson(dxJsonWriter& json, const dxDevicePortSettings& port, int port1or2) const;
    bool IsUnknown(dxConfigCheck::Field field) const { return m_File && !m_File->GetText(field); }
    // The universe ID of a port: from the record, or as the file writes it
    // when the file leaves the type to the device (the record cannot hold an
    // ID without its type). False when neither has one.
    bool UniverseID(const dxDevicePortSettings& port, int index, wxString& id) const;

    dxDeviceSettings m_Record;
    const dxConfigCheck* m_File;
};
