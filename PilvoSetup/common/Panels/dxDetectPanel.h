#pragma once

#include "dxBasePanel.h"

#include <wx/string.h>
#include <wx/timer.h>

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
    };
    static constexpr int REFRESH_MS = 100;

    explicit dxDetectPanel(wxPanel* parent);

    // Rebuilds the texts when the connection state or the open error differs
    // from what they show; otherwise does nothing.
    void UpdateText();

    const wxStaticText* GetTitleText() const { return m_TitleText; }
    const wxStaticText* GetSerialText() const { return m_SerialText; }

private:
    void OnTimer(wxTimerEvent& event);

    // Destroyed, and so stopped, before the base: no tick reaches a page
    // half torn down.
    wxTimer m_Timer;
    wxStaticText* m_TitleText = nullptr;
    wxStaticText* m_SerialText = nullptr;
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
