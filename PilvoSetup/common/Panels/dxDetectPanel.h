#pragma once

#include "dxBasePanel.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <string>
#include <vector>

class wxBoxSizer;
class wxChoice;
class wxStaticText;

// The first page: whether the Pilvo has been found, its name and serial
// number, beside a picture of its USB side. It follows g_Pilvo on its own
// timer, shown or not, so it keeps the base's empty UpdatePanel. g_Pilvo must
// exist from construction until the page is destroyed.
//
// While nothing is connected the second line is empty, unless a Pilvo is
// plugged in but cannot be opened: then it says so and why (on Linux mostly
// the missing udev rule), since the title alone would send the user looking
// for a cable fault.
class dxDetectPanel : public dxBasePanel
{
public:
    enum
    {
        ID_DETECT_TIMER = 6000,
        ID_DETECT_DEVICE,
    };
    static constexpr int REFRESH_MS = 100;

    explicit dxDetectPanel(wxPanel* parent);

    // Rebuilds the texts when the connection state or the open error differs
    // from what they show; otherwise does nothing.
    void UpdateText();

    const wxStaticText* GetTitleText() const { return m_TitleText; }
    const wxStaticText* GetSerialText() const { return m_SerialText; }
    // "2 Pilvos are attached" and the choice of the one to set up, shown
    // while more than one is attached; null until a second device was seen.
    const wxStaticText* GetCountText() const { return m_CountText; }
    wxChoice* GetDeviceChoice() const { return m_DeviceChoice; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnDevice(wxCommandEvent& event);
    // Lists the attached Pilvos by serial number when there are several;
    // reads the others' serial numbers only when the set of devices changed.
    void UpdateDevices();

    // Destroyed, and so stopped, before the base: no tick reaches a page
    // half torn down.
    wxTimer m_Timer;
    wxStaticText* m_TitleText = nullptr;
    wxStaticText* m_SerialText = nullptr;
    wxStaticText* m_CountText = nullptr;
    wxChoice* m_DeviceChoice = nullptr;
    wxBoxSizer* m_DeviceSizer = nullptr;
    wxBoxSizer* m_TextsSizer = nullptr;
    // The devices the choice lists, and what they were listed for.
    std::vector<std::string> m_ListedNodes;
    std::vector<std::string> m_ListedFor;
    // m_Connected of g_Pilvo when the texts were last set; -1 before that.
    int m_LastConnected = -1;
    // The open error the serial line shows; always empty while connected.
    wxString m_LastOpenError;
    // The name and serial number shown while connected.
    wxString m_LastName;
    int m_LastSerial = -1;

    wxDECLARE_CLASS(dxDetectPanel);
    wxDECLARE_EVENT_TABLE();
};
