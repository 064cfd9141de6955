/*
 * Builds a small window that reads and rewrites the 60-byte settings record of the first HID
 * device that hidapi enumerates for the vendor and product ids. Each button handler opens the
 * device afresh. OnRead fetches the record through ReadRecord and shows its name and serial
 * number. OnProgram reads the record, replaces only its name field with the typed text and sends
 * the whole record back as a feature report. It then closes the window whether or not the read
 * worked.
 */
#include "SimDemoFrame.h"

#include "bxPilvoUsbIds.h"

#include <hidapi/hidapi.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// kName and kSerialNumber are offsets into the record, kNameField is the width cleared before a
// name is written, and kNameLimit is the most characters kept; with 18 and 16, bytes 34 and 35 of
// the field stay zero after the longest name.
constexpr size_t kRecordSize = 60;
constexpr size_t kReportSize = 64;
constexpr size_t kName = 18;
constexpr size_t kNameField = 18;
constexpr size_t kNameLimit = 16;
constexpr size_t kSerialNumber = 42;

struct HidClose
{
    void operator()(hid_device* device) const { hid_close(device); }
};
using HidHandle = std::unique_ptr<hid_device, HidClose>;

HidHandle OpenFirstPilvo()
{
    hid_device_info* list = hid_enumerate(bxPILVO_VENDOR_ID, bxPILVO_PRODUCT_ID);
    // Only the first enumerated device is opened and an empty list gives a null handle; the list
    // is freed in both cases, after its path has been used.
    HidHandle device(list ? hid_open_path(list->path) : nullptr);
    hid_free_enumeration(list);
    return device;
}
} // namespace

SimDemoFrame::SimDemoFrame() : wxFrame(nullptr, wxID_ANY, "Pilvo Sim Demo")
{
    auto* panel = new wxPanel(this);
    m_Status = new wxStaticText(panel, wxID_ANY, "Not read");
    m_Name = new wxTextCtrl(panel, ID_NAME);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_Status, 0, wxALL | wxEXPAND, 8);
    sizer->Add(new wxButton(panel, ID_READ, "Read Device"), 0, wxALL, 8);
    sizer->Add(m_Name, 0, wxALL | wxEXPAND, 8);
    sizer->Add(new wxButton(panel, ID_PROGRAM, "Program and Exit"), 0, wxALL, 8);
    panel->SetSizer(sizer);
    SetClientSize(320, 200);
}

bool SimDemoFrame::ReadRecord()
{
    HidHandle device = OpenFirstPilvo();
    if (!device)
    {
        m_Status->SetLabel("No device");
        return false;
    }
    // hidapi's buffer starts with the report id.
    uint8_t report[kReportSize + 1] = {};
    // The buffer is zeroed and its size counts the report-id byte, so up to 64 data bytes follow
    // it; only a result below 1 counts as failure, and bytes a short read does not fill stay zero
    // in m_Record.
    if (hid_get_feature_report(device.get(), report, sizeof report) < 1)
    {
        m_Status->SetLabel("Read failed");
        return false;
    }
    m_Record.assign(report + 1, report + 1 + kRecordSize);
    return true;
}

void SimDemoFrame::OnRead(wxCommandEvent&)
{
    if (!ReadRecord())
        return;
    const char* name = reinterpret_cast<const char*>(&m_Record[kName]);
    // The serial number is little-endian: the low byte is at offset 42 and the high byte at 43, so
    // bytes 233 and 3 give 3 * 256 + 233 = 1001.
    const unsigned serial = m_Record[kSerialNumber] | m_Record[kSerialNumber + 1] << 8;
    m_Status->SetLabel(
        wxString::Format("%s, serial %u", wxString(name, strnlen(name, kNameLimit)), serial));
}

void SimDemoFrame::OnProgram(wxCommandEvent&)
{
    if (ReadRecord())
    {
        const std::string name = m_Name->GetValue().ToStdString().substr(0, kNameLimit);
        // Clearing all 18 bytes first removes the tail of a longer earlier name; the copy then
        // writes at most 16 characters.
        std::fill(m_Record.begin() + kName, m_Record.begin() + kName + kNameField, 0);
        std::copy(name.begin(), name.end(), m_Record.begin() + kName);
        // Report id 0 stays at index 0 and the 60 record bytes fill indexes 1 to 60; the last
        // three bytes stay zero.
        uint8_t report[kReportSize] = {};
        std::copy(m_Record.begin(), m_Record.end(), report + 1);
        // The device is opened again because the handle in ReadRecord was closed when that method
        // returned.
        HidHandle device = OpenFirstPilvo();
        if (device)
            hid_send_feature_report(device.get(), report, sizeof report);
    }
    // Close runs even when the read failed, so this button ends the window in every case.
    Close();
}

// clang-format off
wxBEGIN_EVENT_TABLE(SimDemoFrame, wxFrame)
    EVT_BUTTON(SimDemoFrame::ID_READ, SimDemoFrame::OnRead)
    EVT_BUTTON(SimDemoFrame::ID_PROGRAM, SimDemoFrame::OnProgram)
wxEND_EVENT_TABLE()
