#include "dxPilvo.h"

#include "bxHidPlatform.h"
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
    m_UnchangedValues = ValuesText();
}

dxPilvo::~dxPilvo()
{
    m_HidUsb.Close();
}

int dxPilvo::OpenDevice()
{
    if (!m_HidUsb.HasDevice())
    {
        // The device seen before, if any, has been removed: its record must
        // not go to a device plugged in later, which brings its own.
        if (m_SettingsRead || m_Connected != 0)
            ForgetDevice();
        // Sets up the watch on the first call; a device is announced later.
        if (!m_HidUsb.Open(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID))
            return 0;
    }
    int result = 1;
    // Unplugged and plugged in again since the last call: another connection,
    // whose device brings its own record.
    if (m_HidUsb.GetAttachCount() != m_Attachment)
    {
        ForgetDevice();
        m_Attachment = m_HidUsb.GetAttachCount();
        result = 2;
    }
    if (m_Connected != 1 && LoadSettings())
        m_Connected = 1;
    return result;
}

void dxPilvo::ForgetDevice()
{
    m_Connected = 0;
    m_SettingsRead = false;
    m_RecordComplete = false;
    m_AwaitsChoice = false;
}

bool dxPilvo::ReadRecord(dxDeviceSettings& record, std::size_t& received)
{
    std::array<unsigned char, BUFFER_SIZE> buffer{};
    if (!m_HidUsb.ReadFeature(buffer.data(), SETTINGS_REPORT_ID, &received))
    {
        m_HidUsb.Close();
        m_Connected = 0;
        return false;
    }
    record.Decode(buffer.data());
    return true;
}

int dxPilvo::LoadSettings()
{
    if (!m_HidUsb.HasDevice())
        return 0;
    dxDeviceSettings record;
    std::size_t received = 0;
    if (!ReadRecord(record, received))
        return 0;
    m_Settings = record;
    m_SettingsRead = true;
    m_RecordComplete = received >= dxDeviceSettings::SIZE;
    std::copy(m_Settings.MACAddress.begin(), m_Settings.MACAddress.end(), m_MACAddress.begin());
    m_SerialNumber = m_Settings.SerialNumber;

    if (m_AwaitsChoice)
        return 1; // the user is still choosing; the record read is the newest
    if (!HasUnwrittenEdits())
        ApplyDeviceValues();
    else if (IsDeviceOfValues())
        ; // the edits were made for this device (still held, or back): they stay
    else if (DeviceHoldsTheUserValues())
        MarkValuesOfDevice();
    else
        m_AwaitsChoice = true;
    return 1;
}

int dxPilvo::SaveSettings()
{
    if (!m_HidUsb.HasDevice() || !m_SettingsRead)
    {
        m_WriteError = _("The Pilvo is not connected.");
        return 0;
    }
    if (m_AwaitsChoice)
    {
        m_WriteError = _("Choose first whether to keep your settings or the Pilvo's.");
        return 0;
    }
    // The device is asked again: in the time since its record was read it
    // may have been swapped for another, which must not get this one's
    // record, MAC address and serial number.
    dxDeviceSettings current;
    std::size_t received = 0;
    if (!ReadRecord(current, received))
    {
        m_WriteError = _("The Pilvo did not answer.");
        return 0;
    }
    if (!m_RecordComplete || received < dxDeviceSettings::SIZE)
    {
        // The bytes a short report lacked read as 0; written back they would
        // wipe the device's MAC address and serial number. The record is read
        // again at the next OpenDevice: a short report may not recur.
        m_Connected = 0;
        m_WriteError = _("The Pilvo sent an incomplete settings record, so writing "
                         "would damage settings that were not read.");
        return 0;
    }
    if (!(IdentityOf(current) == IdentityOf(m_Settings)))
    {
        // Read again at the next OpenDevice, as a new connection.
        ForgetDevice();
        m_HidUsb.Close();
        m_WriteError = wxString::Format(_("Another Pilvo (serial number %d) is connected in place "
                                          "of the one read (serial number %d)."),
                                        current.SerialNumber, m_Settings.SerialNumber);
        return 0;
    }
    m_Settings = current;
    PackPropertiesIntoSettings();
    std::array<unsigned char, BUFFER_SIZE> buffer{};
    m_Settings.Encode(buffer.data());
    if (!m_HidUsb.WriteFeature(buffer.data(), SETTINGS_REPORT_ID))
    {
        m_HidUsb.Close();
        m_Connected = 0;
        m_WriteError = _("The Pilvo did not accept the settings.");
        return 0;
    }
    MarkValuesOfDevice();
    m_WriteError.clear();
    return 1;
}

std::vector<dxPilvo::Attached> dxPilvo::ListAttached()
{
    std::vector<Attached> attached;
    const std::string held = m_HidUsb.GetHeldNode();
    for (const std::string& node : m_HidUsb.GetNodes())
    {
        Attached device;
        device.node = node;
        device.held = node == held;
        if (device.held)
            device.serial = m_SettingsRead ? m_Settings.SerialNumber : -1;
        else
        {
            wxString reason;
            // hidapi's framing: the report id first, counted in the result.
            std::array<unsigned char, 1 + BUFFER_SIZE> report{};
            std::unique_ptr<bxHidDevice> other = bxHidPlatform::Get().Open(node, reason);
            if (other && other->GetFeatureReport(report.data(), report.size()) >=
                             static_cast<int>(1 + dxDeviceSettings::SIZE))
            {
                dxDeviceSettings record;
                record.Decode(report.data() + 1);
                device.serial = record.SerialNumber;
            }
        }
        attached.push_back(device);
    }
    return attached;
}

bool dxPilvo::SelectDevice(const std::string& node)
{
    return m_HidUsb.Select(node);
}

void dxPilvo::SetNoticeHandler(std::function<void()> handler)
{
    m_HidUsb.SetNoticeHandler(std::move(handler));
}

bool dxPilvo::HasUnwrittenEdits()
{
    return ValuesText() != m_UnchangedValues;
}

void dxPilvo::KeepUserValues()
{
    if (!m_AwaitsChoice)
        return;
    m_AwaitsChoice = false;
    m_ValuesAttachment = m_Attachment;
    m_ValuesDevice = IdentityOf(m_Settings);
}

void dxPilvo::UseDeviceValues()
{
    if (m_AwaitsChoice)
        ApplyDeviceValues();
}

dxPilvo::Identity dxPilvo::IdentityOf(const dxDeviceSettings& settings)
{
    Identity identity;
    std::copy(settings.MACAddress.begin(), settings.MACAddress.end(), identity.mac.begin());
    identity.serial = settings.SerialNumber;
    return identity;
}

wxString dxPilvo::ValuesText()
{
    // The values as they would be written: an LED address above 512 or a
    // universe ID outside its type's range is corrected on the way to the
    // device, and the pages show the correction too, so a page making it
    // (the options page showing a device's address 4660 as 512) is no edit
    // of the user's.
    const auto port =
        [](const bxBoolProperty& mode, const bxEnumProperty& type, const bxUIntProperty& id)
    {
        const int universeType = type.GetValue();
        const unsigned int universeID = dxUniverse::IsType(universeType)
                                            ? dxUniverse::CorrectID(universeType, id.GetValue())
                                            : id.GetValue();
        return wxString::Format("%d %d %u", mode.GetValue() ? 1 : 0, universeType, universeID);
    };
    wxString text;
    text << m_Name.GetValue() << '\n'
         << m_IPAddress.GetValue() << '\n'
         << m_SubnetMask.GetValue() << '\n'
         << (m_DHCPServerEnabled.GetValue() ? 1 : 0) << (m_RemoteEnabled.GetValue() ? 1 : 0) << '\n'
         << std::min(m_LEDAddress.GetValue(), dxDeviceSettings::MAX_LED_ADDRESS) << '\n'
         << port(m_Port1Mode, m_Port1UniverseType, m_Port1UniverseID) << '\n'
         << port(m_Port2Mode, m_Port2UniverseType, m_Port2UniverseID);
    return text;
}

void dxPilvo::ApplyDeviceValues()
{
    ApplySettingsToProperties();
    MarkValuesOfDevice();
    ++m_DeviceValuesRevision;
}

bool dxPilvo::IsDeviceOfValues() const
{
    // The same attachment is the same device, whatever its record said (a
    // short report may lack the identity); across a replug only the MAC
    // address and serial number tell, and only when they were read.
    if (m_ValuesAttachment == m_Attachment && m_Attachment != 0)
        return true;
    return m_ValuesDevice && m_RecordComplete && *m_ValuesDevice == IdentityOf(m_Settings);
}

void dxPilvo::MarkValuesOfDevice()
{
    m_AwaitsChoice = false;
    m_ValuesAttachment = m_Attachment;
    m_ValuesDevice = IdentityOf(m_Settings);
    m_UnchangedValues = ValuesText();
}

bool dxPilvo::DeviceHoldsTheUserValues()
{
    // Packing corrects out-of-range values in the properties; a copy of the
    // object's values is not at hand, so the record is packed and compared,
    // and the properties are left as packing leaves them (as a write would).
    const dxDeviceSettings read = m_Settings;
    PackPropertiesIntoSettings();
    std::array<unsigned char, dxDeviceSettings::SIZE> packed{};
    std::array<unsigned char, dxDeviceSettings::SIZE> original{};
    m_Settings.Encode(packed.data());
    read.Encode(original.data());
    m_Settings = read;
    return packed == original;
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
    // The field is 16 bits wide, but a Pilvo drives addresses up to 512
    // only: a larger one (from a file or a device) is written, and shown, as
    // 512, as the options page shows it, never as its low 16 bits.
    if (m_LEDAddress.GetValue() > dxDeviceSettings::MAX_LED_ADDRESS)
        m_LEDAddress.SetValue(dxDeviceSettings::MAX_LED_ADDRESS);
    m_Settings.LEDAddress = static_cast<std::uint16_t>(m_LEDAddress.GetValue());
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
