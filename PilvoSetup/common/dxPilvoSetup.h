#pragma once

#include <wx/frame.h>
#include <wx/event.h>
#include <wx/timer.h>

class dxBasePanel;
class dxDetectPanel;
class dxIPPanel;
class dxLoadPanel;
class dxOptionsPanel;
class dxPortPanel;
class dxRemotePanel;
class dxSavePanel;
class wxBoxSizer;
class wxButton;
class wxPanel;

// The wizard's only window. It owns the device object (g_Pilvo), polls it
// once a second, and shows one of eight pages at a time above the buttons
// "Program and Exit"/"Exit", "Previous" and "Next". Pages and buttons are
// children of m_MainPanel and are destroyed by the toolkit with it.
class dxPilvoSetup : public wxFrame
{
public:
    enum
    {
        ID_SETUP_TIMER = 6000,
        ID_SETUP_PROGRAM,
        ID_SETUP_PREVIOUS,
        ID_SETUP_NEXT,
    };
    static constexpr int PAGE_COUNT = 8;
    // The program button is at least this wide, and as wide as its longer
    // label needs at the user's text size.
    static constexpr int PROGRAM_BUTTON_WIDTH = 120;
    // The frame's smallest size; it grows to fit the largest page at the
    // user's text size.
    static constexpr int MIN_WIDTH = 600;
    static constexpr int MIN_HEIGHT = 390;

    // `style` is not used: the frame always has a caption, a close box and a
    // resize border.
    dxPilvoSetup(wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_FRAME_STYLE);
    // Deletes g_Pilvo, then stops the timer; the pages go with m_MainPanel.
    ~dxPilvoSetup() override;

    void SetFrameTitle();
    void CreateGUI();
    // Shows the page of m_PanelIndex, after calling its UpdatePanel.
    void UpdatePlaceHolder();

    void Previous();
    void Next();
    // While the button reads "Program and Exit": writes the settings, then
    // closes. A page whose entries cannot be programmed (an invalid address)
    // is shown with the reason and nothing is written. When the write fails
    // (or the device has gone since the last tick) the user is told and the
    // wizard stays open with every edit kept, so that pressing the button
    // again retries. While it reads "Exit": closes without writing.
    void Program();
    // Closes without writing; edits that were never written to a Pilvo are
    // given up only when the user agrees.
    void CloseApplication();
    // Shows the page of index (0 to 7), as Previous and Next do.
    void ShowPage(int index);
    // The result of g_Pilvo->OpenDevice(): 0, 1 or 2.
    int SearchPilvo();

    dxBasePanel* GetCurrentPanel() const { return m_CurrentPanel; }
    int GetPanelIndex() const { return m_PanelIndex; }
    // The page of index 0 to 7 (built on first need), or null.
    dxBasePanel* GetPage(int index);

private:
    void OnTimer(wxTimerEvent& event);
    // Looks at the device (as each tick does) and follows what it finds.
    void Poll();
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnProgram(wxCommandEvent& event);

    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnFirstPaint(wxPaintEvent& event);
    // Builds pages 1 to 7, once: after the window first painted, or when one
    // is asked for before.
    void CreatePages();

    // Follows the connection state: "Program and Exit" while connected.
    void ShowProgramLabel(bool connected);
    // When a device's record differs from the values the user holds, asks
    // which to keep; never decides alone.
    void AskWhichSettings();
    // Refills the page shown when the device object's values were replaced.
    void FollowDeviceValues();
    // The smallest size that shows every page whole, at least MIN_WIDTH by
    // MIN_HEIGHT and at most the screen; the frame takes it, centred.
    void FitToContent();
    // Makes the window larger when the page shown needs more room.
    void GrowToShow();

    // A question or message is open: the timer must not open another.
    bool m_Asking = false;
    // The device values revision the page shown was filled from.
    unsigned long m_ShownRevision = 0;
    // Until the window manager first placed the shown window.
    bool m_CentreAfterPlacement = false;
    wxPoint m_CentredPosition;
    // Set once the user agreed to close without writing the edits.
    bool m_CloseAgreed = false;

    wxTimer m_Timer;
    bool m_ProgramShown = false;
    dxBasePanel* m_CurrentPanel = nullptr;
    wxPanel* m_MainPanel = nullptr;
    wxBoxSizer* m_PlaceHolder = nullptr;
    wxButton* m_NextButton = nullptr;
    wxButton* m_PreviousButton = nullptr;
    wxButton* m_ProgramButton = nullptr;
    dxDetectPanel* m_DetectPanel = nullptr;
    dxSavePanel* m_SavePanel = nullptr;
    dxLoadPanel* m_LoadPanel = nullptr;
    dxPortPanel* m_Port1Panel = nullptr;
    dxPortPanel* m_Port2Panel = nullptr;
    dxIPPanel* m_IPPanel = nullptr;
    dxOptionsPanel* m_OptionsPanel = nullptr;
    dxRemotePanel* m_RemotePanel = nullptr;
    int m_PanelIndex = 0;

    wxDECLARE_EVENT_TABLE();
};
