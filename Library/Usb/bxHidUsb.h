#pragma once

#include "bxHidDevice.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Sizes of the feature reports as the callers of bxHidUsb see them: the
// record bytes only. hidapi puts the report id in front of a feature report,
// so on the platform a read asks for 1 + 64 bytes and a write sends 1 + 63
// bytes, the first being the report id; bxHidUsb adds and strips that byte.
constexpr std::size_t bxHID_FEATURE_READ_SIZE = 64;
constexpr std::size_t bxHID_FEATURE_WRITE_SIZE = 63;

// The USB HID transport: one device of a vendor and product id, exchanging
// feature reports with it.
//
// It never polls. The first Open asks the platform (bxHidPlatform) to watch
// for matching devices; the watch's attach notice, delivered from the event
// loop, opens the first device announced while none is held, and its removal
// notice lets that device go, whereupon the next attached device that opens
// is taken. Every matching device attached is known by its node (GetNodes),
// so that a user can be told of several and Select one. One transport per
// process: the watch carries the transport that called Open first, and no
// other transport is ever given a device. Everything runs on the GUI thread;
// nothing is locked.
class bxHidUsb
{
public:
    bxHidUsb();
    // Closes a held device and stops the watch's notices to this object; the
    // watch itself stays with the platform.
    ~bxHidUsb();
    bxHidUsb(const bxHidUsb&) = delete;
    bxHidUsb& operator=(const bxHidUsb&) = delete;

    // Returns whether a device is held. The first call only sets up the watch
    // and returns false, even with the device plugged in: a device present
    // then is announced afterwards and reported by a later call. When the
    // watch could not be set up, the next call tries again.
    bool Open(int vendor, int product);
    // Does nothing: the device stays held until it is removed, so a transfer
    // after Close still reaches it.
    void Close();

    // Attach notice: opens the node when no device is held. A node that does
    // not open is ignored until it is removed and attached again; the reason
    // goes to standard error once and is kept for GetOpenError.
    void OnAttach(const std::string& device);
    // Removal notice: lets the held device go when it is that node, and
    // takes the next attached device that opens; the removal of any other
    // device leaves the held one in place.
    void OnDetach(const std::string& device);

    // The nodes of the matching devices announced and not removed since, in
    // the order they came; the held one among them.
    const std::vector<std::string>& GetNodes() const { return m_Nodes; }
    // The node of the held device; empty when none is held.
    std::string GetHeldNode() const;
    // Lets the held device go and holds the device at node instead (one of
    // GetNodes). False, with the held device kept, when node does not open.
    bool Select(const std::string& node);
    // Called after each attach or removal notice was handled and after a
    // Select, so that the owner can look at once rather than at its next
    // poll. Runs inside the notice: it should only schedule work.
    void SetNoticeHandler(std::function<void()> handler) { m_NoticeHandler = std::move(handler); }

    // Input and output (interrupt) reports are not supported: each returns
    // false and touches nothing.
    bool SetInputBuffers(unsigned long count);
    bool WriteReport(const unsigned char* buffer, unsigned char reportId);
    bool ReadReport(unsigned char* buffer, unsigned char reportId, unsigned int length);

    // Sends bytes 0 to 62 of buffer as the feature report reportId; true when
    // the platform sent all of them. buffer holds at least 63 bytes.
    bool WriteFeature(const unsigned char* buffer, unsigned char reportId);
    // Reads the feature report reportId and copies the bytes the device
    // returned (at most 64) to the start of buffer; the rest of buffer stays
    // as it was. On failure returns false and leaves buffer untouched.
    // buffer holds 64 bytes. When received is given it is set to the number
    // of report bytes copied, so a caller can tell a short report from a
    // whole one.
    bool ReadFeature(unsigned char* buffer, unsigned char reportId,
                     std::size_t* received = nullptr);

    // Why the last ReadFeature or WriteFeature failed, for the user ("the
    // Pilvo was unplugged", "Broken pipe"); empty after one that succeeded.
    const wxString& GetTransferError() const { return m_TransferError; }
    // Whether OnAttach reports a device it cannot open on standard error
    // ("Pilvo: cannot open ..."); on unless turned off. pilvo-cli turns it off
    // and gives the reason (GetOpenError) in its own message.
    void SetReportOpenErrors(bool report) { m_ReportOpenErrors = report; }

    bool HasDevice() const { return m_Device != nullptr; }
    // How many devices this transport has taken so far. A device unplugged
    // and plugged in again between two looks at HasDevice is another device
    // with its own settings; the count tells the two apart.
    unsigned long GetAttachCount() const { return m_AttachCount; }
    // Why the last matching device could not be opened ("/dev/hidraw3:
    // permission denied ..."); empty after a device opened or after the
    // device it names was removed.
    const wxString& GetOpenError() const { return m_OpenError; }

private:
    // Opens node and holds it; false (and the open error kept) when it fails.
    bool Take(const std::string& node);
    void Notice();

    std::unique_ptr<bxHidDevice> m_Device;
    std::vector<std::string> m_Nodes;
    std::function<void()> m_NoticeHandler;
    unsigned long m_AttachCount = 0;
    wxString m_OpenError;
    std::string m_OpenErrorNode;
    wxString m_TransferError;
    bool m_ReportOpenErrors = true;
};

// The watch's notices; context is the bxHidUsb that called Open first. The
// result code and the sender are ignored.
void usb_attach_callback(void* context, int result, void* sender, const std::string& device);
void usb_detach_callback(void* context, int result, void* sender, const std::string& device);
