#include "dxPilvo.h"

#include "bxPilvoUsbIds.h"
#include "dxUniverse.h"

#include <wx/intl.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(dxPilvo, bxObjectWithProperties);

dxPilvo* g_Pilvo = nullptr;

namespace
{
// The device has no numbered reports: the record travels as report 0.
constexpr unsigned char SETTINGS_REPORT_ID = 0;
// Transfer buffers are cleared to this size, the largest report read.
constexpr std::size_t BUFFER_SIZE = 64;
static_assert(BUFFER_SIZE >= bxHID_FEATURE_READ_SIZE && BUFFER_SIZE >= bxHID_FEATURE_WRITE_SIZE,
              "the buffer holds every report the transport reads or writes");
static_assert(bxHID_FEATURE_WRITE_SIZE >= dxDeviceSettings::SIZE,
              "the written report carries the whole record");

bool IsCSpace(wxUniChar character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' ||
           character == '\f' || character == '\r';
}

// The low 8 bits of the number atoi reads from the start of text. Digits are
// accumulated modulo 256, which gives atoi's low byte whenever atoi is
// defined and stays defined for any length of digits.
unsigned int LowByteOfNumber(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && IsCSpace(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    unsigned int value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
        value = (value * 10 + static_cast<unsigned int>(*it - '0')) & 0xFF;
    return negative ? (0x100 - value) & 0xFF : value;
}
} // namespace

dxPilvo::dxPilvo() : bxObjectWithProperties(nullptr)
{
    SetObjectName("Pilvo");

    // One list of choices, shared by both ports' enumerations. The choice
    // texts are the file's values and are not translated.
    wxPGChoices universeTypes;
    universeTypes.Add("ArtNet", dxUNIVERSE_ARTNET);
    universeTypes.Add("sACN", dxUNIVERSE_SACN);
    universeTypes.Add("Shownet", dxUNIVERSE_SHOWNET);

    // The labels are not translated: a property's name, category and XML
    // name are made of its label, so a translated label would give the
    // configuration file other element and attribute names in each language,
    // and a file saved in one would load nothing in another. The wizard
    // shows none of them; its pages have labels of their own.
    AddProperty(m_GenericCategory.Init(this, "Generic"));
    AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, 0, _("My Pilvo")));
    m_Name.SetMaxStringLength(static_cast<int>(dxDeviceSettings::NAME_MAX_LENGTH));
    AddProperty(m_IPAddress.Init(this, "IP Address", wxPG_LABEL, 0, "0.0.0.0"));
    AddProperty(m_SubnetMask.Init(this, "Subnet Mask", wxPG_LABEL, 0, "0.0.0.0"));
    AddProperty(m_DHCPServerEnabled.Init(this, "DHCP Server Enabled", wxPG_LABEL, 0, true));
    AddProperty(m_RemoteEnabled.Init(this, "Remote Enabled", wxPG_LABEL, 0, true));
    AddProperty(m_LEDAddress.Init(this, "LED Address", wxPG_LABEL, 0, 0));
    AddProperty(m_Port1Category.Init(this, "Port 1"));
    AddProperty(m_Port1Mode.Init(this, "Mode", wxPG_LABEL, 0, false));
    AddProperty(m_Port1UniverseID.Init(this, "Universe ID", wxPG_LABEL, 0, 0));
    AddProperty(m_Port1UniverseType.Init(this, "Universe Type", universeTypes, wxPG_LABEL, 0,
                                         dxUNIVERSE_ARTNET));
    AddProperty(m_Port2Category.Init(this, "Port 2"));
    AddProperty(m_Port2Mode.Init(this, "Mode", wxPG_LABEL, 0, false));
    AddProperty(m_Port2UniverseID.Init(this, "Universe ID", wxPG_LABEL, 0, 0));
    AddProperty(m_Port2UniverseType.Init(this, "Universe Type", universeTypes, wxPG_LABEL, 0,
                                         dxUNIVERSE_ARTNET));
}

dxPilvo::~dxPilvo()
{
    m_HidUsb.Close();
}

int dxPilvo::OpenDevice()
{
    if (m_HidUsb.HasDevice())
    {
        // Unplugged and plugged in again since the last call: another
        // connection, whose device brings its own values.
        if (m_HidUsb.GetAttachCount() != m_Attachment)
        {
            ForgetDevice();
            m_Attachment = m_HidUsb.GetAttachCount();
        }
        if (m_Connected != 1 && LoadSettings())
            m_Connected = 1;
        return 1;
    }
    // The device seen before, if any, has been removed: its record must not
    // go to a device plugged in later, which brings its own values.
    ForgetDevice();
    if (m_HidUsb.Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID))
    {
        if (LoadSettings())
            m_Connected = 1;
        return 2;
    }
    return 0;
}

void dxPilvo::ForgetDevice()
{
    m_Connected = 0;
    m_SettingsRead = false;
    m_RecordComplete = false;
    m_Unwritten = false;
}

int dxPilvo::LoadSettings()
{
    if (!m_HidUsb.HasDevice())
        return 0;
    std::array<unsigned char, BUFFER_SIZE> buffer{};
    std::size_t received = 0;
    if (!m_HidUsb.ReadFeature(buffer.data(), SETTINGS_REPORT_ID, &received))
    {
        m_HidUsb.Close();
        m_Connected = 0;
        return 0;
    }
    m_Settings.Decode(buffer.data());
    m_SettingsRead = true;
    m_RecordComplete = received >= dxDeviceSettings::SIZE;
    if (!m_Unwritten)
        ApplySettingsToProperties();
    std::copy(m_Settings.MACAddress.begin(), m_Settings.MACAddress.end(), m_MACAddress.begin());
    m_SerialNumber = m_Settings.SerialNumber;
    return 1;
}

int dxPilvo::SaveSettings()
{
    if (!m_HidUsb.HasDevice() || !m_SettingsRead)
    {
        m_WriteError = _("The Pilvo is not connected.");
        return 0;
    }
    if (!m_RecordComplete)
    {
        // The bytes the report lacked read as 0; written back they would wipe
        // the device's MAC address and serial number.
        m_WriteError = _("The Pilvo sent an incomplete settings record, so writing "
                         "would damage settings that were not read.");
        m_Unwritten = true;
        return 0;
    }
    PackPropertiesIntoSettings();
    std::array<unsigned char, BUFFER_SIZE> buffer{};
    m_Settings.Encode(buffer.data());
    if (!m_HidUsb.WriteFeature(buffer.data(), SETTINGS_REPORT_ID))
    {
        m_HidUsb.Close();
        m_Connected = 0;
        m_Unwritten = true;
        m_WriteError = _("The Pilvo did not accept the settings.");
        return 0;
    }
    m_Unwritten = false;
    m_WriteError.clear();
    return 1;
}

wxString dxPilvo::UInt32ToIPString(unsigned int value)
{
    return wxString::Format("%u.%u.%u.%u", (value >> 24) & 0xFF, (value >> 16) & 0xFF,
                            (value >> 8) & 0xFF, value & 0xFF);
}

unsigned int dxPilvo::IPStringToUInt32(wxString text)
{
    unsigned int address = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const size_t dot = text.rfind('.');
        if (dot == wxString::npos)
        {
            address |= LowByteOfNumber(text) << shift;
            text.clear();
        }
        else
        {
            address |= LowByteOfNumber(text.Mid(dot + 1)) << shift;
            text.Truncate(dot);
        }
    }
    return address;
}

void dxPilvo::ApplySettingsToProperties()
{
    m_Name.SetValue(m_Settings.GetName());
    m_IPAddress.SetValue(UInt32ToIPString(m_Settings.IPAddress));
    m_SubnetMask.SetValue(UInt32ToIPString(m_Settings.SubnetMask));
    m_LEDAddress.SetValue(m_Settings.LEDAddress);
    m_RemoteEnabled.SetValue((m_Settings.Flags & dxDeviceSettings::FLAG_REMOTE_ENABLED) != 0);
    m_DHCPServerEnabled.SetValue((m_Settings.Flags & dxDeviceSettings::FLAG_DHCP_SERVER_ENABLED) !=
                                 0);
    ApplyPort(m_Settings.Port1, m_Port1Mode, m_Port1UniverseType, m_Port1UniverseID);
    ApplyPort(m_Settings.Port2, m_Port2Mode, m_Port2UniverseType, m_Port2UniverseID);
}

void dxPilvo::ApplyPort(const dxDevicePortSettings& port, bxBoolProperty& mode,
                        bxEnumProperty& type, bxUIntProperty& id)
{
    // Only 1 means input; 0, 2 and anything else the device holds is output.
    mode.SetValue(port.Direction == dxDevicePortSettings::DIRECTION_INPUT);
    int universeType = 0;
    unsigned int universeID = 0;
    if (dxUniverse::Decode(port.Universe, universeType, universeID))
    {
        type.SetValue(universeType);
        id.SetValue(universeID);
    }
}

void dxPilvo::PackPropertiesIntoSettings()
{
    m_Settings.SetName(m_Name.GetValue());
    m_Settings.IPAddress = IPStringToUInt32(m_IPAddress.GetValue());
    m_Settings.SubnetMask = IPStringToUInt32(m_SubnetMask.GetValue());
    m_Settings.Reserved1 = 0;
    // The field is 16 bits wide; the property is not limited.
    m_Settings.LEDAddress = static_cast<std::uint16_t>(m_LEDAddress.GetValue() & 0xFFFF);
    m_Settings.Flags =
        (m_RemoteEnabled.GetValue() ? dxDeviceSettings::FLAG_REMOTE_ENABLED : 0) |
        (m_DHCPServerEnabled.GetValue() ? dxDeviceSettings::FLAG_DHCP_SERVER_ENABLED : 0);
    PackPort(m_Settings.Port1, m_Port1Mode, m_Port1UniverseType, m_Port1UniverseID);
    PackPort(m_Settings.Port2, m_Port2Mode, m_Port2UniverseType, m_Port2UniverseID);
}

void dxPilvo::PackPort(dxDevicePortSettings& port, const bxBoolProperty& mode,
                       const bxEnumProperty& type, bxUIntProperty& id)
{
    port.Direction = mode.GetValue() ? dxDevicePortSettings::DIRECTION_INPUT
                                     : dxDevicePortSettings::DIRECTION_OUTPUT;
    port.DirectionCopy = port.Direction;
    // An ID beyond its type's band would land in another band or wrap: it is
    // corrected as the port page corrects it, and the property takes the
    // correction, so that what the user sees is what the device holds. A type
    // value that is no type leaves the field as read.
    const int universeType = type.GetValue();
    if (dxUniverse::IsType(universeType))
    {
        const unsigned int universeID = dxUniverse::CorrectID(universeType, id.GetValue());
        id.SetValue(universeID);
        port.Universe = *dxUniverse::Encode(universeType, universeID);
    }
    port.Reserved1 = 0;
    port.Reserved2 = 0;
}
