#pragma once

#include "bxBoolProperty.h"
#include "bxCategoryProperty.h"
#include "bxEnumProperty.h"
#include "bxHidUsb.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"
#include "dxDeviceSettings.h"

#include <wx/string.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The Pilvo seen as an object with properties ("Pilvo" in XML), with its USB
// connection and its settings record.
//
// The transport, the record and the properties are members; the property
// list only refers to the properties, and pages may keep pointers to them for
// as long as the object lives. Nothing reaches the device until SaveSettings
// packs the properties into the record and writes it. Only the GUI thread
// uses the object.
//
// Connection states:
//   searching       m_Connected 0, no device held      construction; removal of the device
//   found, unread   m_Connected 0, a device held       the attach notice; a failed read or write
//   connected       m_Connected 1, record read         OpenDevice with a successful read
//
// The values the pages show are what SaveSettings writes, so a record read
// from the device never silently replaces values the user set or loaded.
// The properties have "edits" (HasUnwrittenEdits) when they differ from the
// values they last took from a device or last wrote to one (at first: the
// defaults). A successful read then does one of:
//   - no edits: the device's values become the properties (as always);
//   - edits, and the device is the one they were made for (same MAC address
//     and serial number, for example after a replug): the edits stay, to be
//     written;
//   - edits that the device's record already holds: nothing to choose, the
//     edits now belong to the device;
//   - otherwise the choice is the user's: AwaitsChoice() is true until
//     KeepUserValues() or UseDeviceValues(), and SaveSettings writes nothing
//     meanwhile.
class dxPilvo : public bxObjectWithProperties
{
public:
    dxPilvo();
    ~dxPilvo() override;

    // Called once a second. 0: no device; 2: a newly attached device was seen
    // by this call (its record is read at once); 1: the device seen before is
    // still held (its record is read again after a failed read or write).
    int OpenDevice();
    // Reads feature report 0 into m_Settings, m_MACAddress and
    // m_SerialNumber, and into the properties as the class comment says. A
    // report shorter than the record reads its missing bytes as 0
    // (IsRecordComplete is then false). 1 when read; 0 with no device or a
    // failed read, which sets m_Connected to 0 and changes nothing else.
    int LoadSettings();
    // Packs the properties into the record and writes it as a 63-byte
    // feature report 0: the 60 bytes followed by three zero bytes. A universe
    // ID out of its type's range, and an LED address above MAX_LED_ADDRESS,
    // are corrected first and the correction is stored in the property too.
    //
    // Before writing, the record is read again: the write goes only to the
    // device whose record the object holds (same MAC address and serial
    // number), over the bytes it holds now. A record is never written back
    // with device bytes that were not read: after a short report nothing is
    // written. 1 when written; 0 with nothing written when there is no
    // device, its record was not read whole, the user's choice is pending,
    // another device took its place, or the read or write failed (then
    // m_Connected is 0 and the next OpenDevice reads again). The edits stay
    // in every failure, and GetWriteError says why.
    int SaveSettings();

    // True while the properties differ from what they last took from a
    // device or wrote to one.
    bool HasUnwrittenEdits();
    // True while a device's record that differs from the user's values
    // waits for the user's choice.
    bool AwaitsChoice() const { return m_AwaitsChoice; }
    // The user's choice: program their values into the device now held...
    void KeepUserValues();
    // ...or show that device's values instead.
    void UseDeviceValues();
    // Counts the times the properties were replaced by a device's values, so
    // that a page showing them can tell it must be filled again.
    unsigned long GetDeviceValuesRevision() const { return m_DeviceValuesRevision; }

    // A Pilvo attached to the computer, held or not.
    struct Attached
    {
        std::string node;
        int serial = -1; // -1 when its record could not be read
        bool held = false;
    };
    // Every matching device attached, in the order they came, with its
    // serial number: the held one's as read, the others' read now (each is
    // opened for that and let go again).
    std::vector<Attached> ListAttached();
    // Sets up the device at node (one of ListAttached) in place of the one
    // held; its record is read at the next OpenDevice, as for a replug.
    bool SelectDevice(const std::string& node);
    // Called when a device was attached, removed or selected, so that the
    // wizard can look at once rather than at its next poll.
    void SetNoticeHandler(std::function<void()> handler);

    // Whether the last report read held the whole record.
    bool IsRecordComplete() const { return m_RecordComplete; }
    // Why the last SaveSettings wrote nothing, for the user; empty after a
    // successful write.
    const wxString& GetWriteError() const { return m_WriteError; }
    // Why the last matching device could not be opened; empty when it could.
    const wxString& GetOpenError() const { return m_HidUsb.GetOpenError(); }

    // "a.b.c.d" from the four bytes of value, most significant first.
    static wxString UInt32ToIPString(unsigned int value);
    // Reads the last four dot-separated parts of text, right to left, as the
    // bytes of the address from the least significant up; missing parts are
    // 0. Each part's number is read as atoi reads it (leading white space, an
    // optional sign, decimal digits, anything after them ignored, no digits
    // giving 0) and taken as its low 8 bits, so "-1" gives 255 and "256"
    // gives 0. Numbers too large for int are taken by their low 8 bits as
    // well, where atoi would be undefined. Nothing is rejected.
    static unsigned int IPStringToUInt32(wxString text);

    // The read mapping: m_Settings' fields into the properties, as a
    // successful read applies them. Public for the tools that turn records
    // into configurations without a device.
    void ApplySettingsToProperties();
    // The write mapping: the properties into m_Settings' fields, as
    // SaveSettings packs them (MAC address and serial number untouched).
    void PackPropertiesIntoSettings();

    bxHidUsb m_HidUsb;
    dxDeviceSettings m_Settings;
    int m_Connected = 0;
    bxStringProperty m_Name;
    bxStringProperty m_IPAddress;
    bxStringProperty m_SubnetMask;
    bxUIntProperty m_Port1UniverseID;
    bxUIntProperty m_Port2UniverseID;
    bxUIntProperty m_LEDAddress;
    bxEnumProperty m_Port1UniverseType;
    bxEnumProperty m_Port2UniverseType;
    bxBoolProperty m_RemoteEnabled;
    bxBoolProperty m_Port1Mode; // false: output; true: input
    bxBoolProperty m_Port2Mode;
    bxBoolProperty m_DHCPServerEnabled;
    bxCategoryProperty m_GenericCategory;
    bxCategoryProperty m_Port1Category;
    bxCategoryProperty m_Port2Category;
    // Copies of the record's fields, zero until the first successful read.
    std::array<unsigned char, 6> m_MACAddress{};
    int m_SerialNumber = 0;

private:
    static void ApplyPort(const dxDevicePortSettings& port, bxBoolProperty& mode,
                          bxEnumProperty& type, bxUIntProperty& id);
    static void PackPort(dxDevicePortSettings& port, const bxBoolProperty& mode,
                         const bxEnumProperty& type, bxUIntProperty& id);
    // A device is told apart by its MAC address and serial number.
    struct Identity
    {
        std::array<unsigned char, 6> mac{};
        int serial = 0;
        bool operator==(const Identity& other) const
        {
            return mac == other.mac && serial == other.serial;
        }
    };
    static Identity IdentityOf(const dxDeviceSettings& settings);

    // The device seen before is gone: back to searching, with nothing of its
    // record kept for the next one. The user's values stay.
    void ForgetDevice();
    // Reads the device's report into record and the number of bytes that
    // arrived; false when the read failed (m_Connected is then 0).
    bool ReadRecord(dxDeviceSettings& record, std::size_t& received);
    // The property values as one text, to tell whether they changed.
    wxString ValuesText();
    // The properties take m_Settings' values and now belong to its device.
    void ApplyDeviceValues();
    // Whether the user's values were made for the device now held.
    bool IsDeviceOfValues() const;
    // The values now held are what the device of m_Settings holds.
    void MarkValuesOfDevice();
    // Whether the properties, packed over m_Settings, give m_Settings.
    bool DeviceHoldsTheUserValues();

    // m_Settings holds the record of the device now held; a record read from
    // a device that has since been removed never goes to another one.
    bool m_SettingsRead = false;
    bool m_RecordComplete = false;
    bool m_AwaitsChoice = false;
    // The device the user's values belong to, once they came from or were
    // kept for one; a replug of that device keeps them.
    std::optional<Identity> m_ValuesDevice;
    unsigned long m_ValuesAttachment = 0;
    // ValuesText() when the values last matched a device (or the defaults).
    wxString m_UnchangedValues;
    unsigned long m_DeviceValuesRevision = 0;
    wxString m_WriteError;
    // The transport's attach count when the device now held was first seen.
    unsigned long m_Attachment = 0;

    wxDECLARE_ABSTRACT_CLASS(dxPilvo);
};

// The one device object: null until the wizard frame creates it; the frame
// deletes it.
extern dxPilvo* g_Pilvo;
