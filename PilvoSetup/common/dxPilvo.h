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
// A successful read copies the record into the properties, except while the
// edits of a failed write are pending (HasUnwrittenEdits): then the read only
// refreshes m_Settings, m_MACAddress and m_SerialNumber, so that the next
// SaveSettings can still write what the user set. Removal of the device
// drops the pending edits: a device plugged in again brings its own values.
class dxPilvo : public bxObjectWithProperties
{
public:
    dxPilvo();
    ~dxPilvo() override;

    // Called once a second. 0: no device; 1: the transport holds a device
    // (its record is read on the first call that sees it, and again after a
    // failed read or write); 2: the transport reported a device on this call.
    int OpenDevice();
    // Reads feature report 0 into m_Settings and from there into the
    // properties, m_MACAddress and m_SerialNumber. A report shorter than the
    // record reads its missing bytes as 0 (IsRecordComplete is then false).
    // 1 when read; 0 with no device or a failed read, which sets m_Connected
    // to 0 and changes nothing else.
    int LoadSettings();
    // Packs the properties into m_Settings (MAC address and serial number as
    // read) and writes the record as a 63-byte feature report 0: the 60 bytes
    // followed by three zero bytes. A universe ID out of its type's range is
    // corrected first (dxUniverse::CorrectID) and the correction is stored in
    // the property too. 1 when written. 0 with no device or before the
    // device's record was read (then nothing changes), or when the write
    // failed: then m_Connected is 0, m_Settings keeps the packed values and
    // the edits are pending.
    //
    // A record is never written back with device bytes that were not read:
    // after a short report (IsRecordComplete false) SaveSettings writes
    // nothing, returns 0 and keeps the edits pending, since the bytes the
    // report lacked (the MAC address and serial number among them) would go
    // to the device as zeros. GetWriteError says why a write did not happen.
    int SaveSettings();

    // Whether the last report read held the whole record.
    bool IsRecordComplete() const { return m_RecordComplete; }
    // Why the last SaveSettings wrote nothing, for the user; empty after a
    // successful write.
    const wxString& GetWriteError() const { return m_WriteError; }

    // True from a failed write until a write succeeds or the device is removed.
    bool HasUnwrittenEdits() const { return m_Unwritten; }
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
    // The device seen before is gone: back to searching, with nothing of it
    // kept for the next one.
    void ForgetDevice();

    // m_Settings holds the record of the device now held; a record read from
    // a device that has since been removed never goes to another one.
    bool m_SettingsRead = false;
    bool m_RecordComplete = false;
    bool m_Unwritten = false;
    wxString m_WriteError;
    // The transport's attach count when the device now held was first seen.
    unsigned long m_Attachment = 0;

    wxDECLARE_ABSTRACT_CLASS(dxPilvo);
};

// The one device object: null until the wizard frame creates it; the frame
// deletes it.
extern dxPilvo* g_Pilvo;
