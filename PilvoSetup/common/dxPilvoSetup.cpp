#include "dxPilvoSetup.h"

#include "dxDetectPanel.h"
#include "dxIPPanel.h"
#include "dxLoadPanel.h"
#include "dxOptionsPanel.h"
#include "dxPortPanel.h"
#include "dxRemotePanel.h"
#include "dxSavePanel.h"
#include "bxMessageBox.h"
#include "dxColorScheme.h"
#include "dxImages.h"
#include "dxPilvo.h"
#include "dxQuestion.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

dxPilvoSetup::dxPilvoSetup(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& position, const wxSize& size, long)
    : wxFrame(parent, id, title, position, size,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                  wxMAXIMIZE_BOX | wxCLIP_CHILDREN,
              "frame"),
      m_Timer(this, ID_SETUP_TIMER)
{
    wxTheApp->SetVendorName("ORV lighting");
    SetFrameTitle();
    m_Timer.Start(1000, wxTIMER_CONTINUOUS);
    g_Pilvo = new dxPilvo();
    // The watch's notices make the frame look at once: a device plugged in
    // (or present at start) shows without waiting for the next tick. The
    // look itself is queued, outside the notice.
    g_Pilvo->SetNoticeHandler([this] { CallAfter(&dxPilvoSetup::Poll); });
    CreateGUI();
    m_PanelIndex = 0;
    UpdatePlaceHolder();
    FitToContent();
    m_ProgramShown = false;
    // Sets up the watch now rather than at the first tick a second later: a
    // device attached at start is announced in the first turn of the loop.
    SearchPilvo();
}

dxPilvoSetup::~dxPilvoSetup()
{
    delete g_Pilvo;
    g_Pilvo = nullptr;
    m_Timer.Stop();
}

void dxPilvoSetup::SetFrameTitle()
{
    SetTitle(_("Pilvo Setup") + _(" by ORV lighting"));
}

void dxPilvoSetup::CreateGUI()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    m_MainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER);
    frameSizer->Add(m_MainPanel, 1, wxEXPAND, 0);
    m_MainPanel->SetBackgroundColour(dxColorScheme::GetBackgroundColor());
    m_MainPanel->SetForegroundColour(dxColorScheme::GetForegroundColor());

    // The first page now; the others once the window shows (CreatePages), so
    // that the user sees the window sooner.
    m_DetectPanel = new dxDetectPanel(m_MainPanel);
    m_CurrentPanel = m_DetectPanel;
    m_MainPanel->Bind(wxEVT_PAINT, &dxPilvoSetup::OnFirstPaint, this);

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    m_PlaceHolder = new wxBoxSizer(wxHORIZONTAL);
    m_PlaceHolder->Add(m_CurrentPanel, 1, wxEXPAND, 0);
    mainSizer->Add(m_PlaceHolder, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ProgramButton = new wxButton(m_MainPanel, ID_SETUP_PROGRAM, _("Program and Exit"));
    buttons->Add(m_ProgramButton, 0, wxEXPAND);
    // The stretching spacer puts "Previous" and "Next" at the right end; a
    // horizontal box sizer takes no horizontal alignment flags.
    buttons->AddStretchSpacer(1);
    m_PreviousButton = new wxButton(m_MainPanel, ID_SETUP_PREVIOUS, _("Previous"));
    buttons->Add(m_PreviousButton, 0, wxEXPAND);
    m_NextButton = new wxButton(m_MainPanel, ID_SETUP_NEXT, _("Next"));
    buttons->Add(m_NextButton, 0, wxEXPAND);
    mainSizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    m_MainPanel->SetSizer(mainSizer);

    ShowProgramLabel(false);
    m_PreviousButton->Disable();

    SetSizer(frameSizer);
    Layout();
}

void dxPilvoSetup::OnFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    m_MainPanel->Unbind(wxEVT_PAINT, &dxPilvoSetup::OnFirstPaint, this);
    CallAfter(&dxPilvoSetup::CreatePages);
}

void dxPilvoSetup::CreatePages()
{
    if (m_SavePanel)
        return;
    // The icon is decoded here too: the window manager shows it a moment
    // later than the window, which the user cannot tell.
    SetIcon(wxIcon(ORVPilvoLogo_xpm));
    m_SavePanel = new dxSavePanel(m_MainPanel);
    m_LoadPanel = new dxLoadPanel(m_MainPanel);
    m_Port1Panel =
        new dxPortPanel(m_MainPanel, 0, &g_Pilvo->m_Port1Mode, &g_Pilvo->m_Port1UniverseType,
                        &g_Pilvo->m_Port1UniverseID, PilvoPort1_xpm);
    m_Port2Panel =
        new dxPortPanel(m_MainPanel, 1, &g_Pilvo->m_Port2Mode, &g_Pilvo->m_Port2UniverseType,
                        &g_Pilvo->m_Port2UniverseID, PilvoPort2_xpm);
    m_IPPanel = new dxIPPanel(m_MainPanel);
    m_OptionsPanel = new dxOptionsPanel(m_MainPanel);
    m_RemotePanel = new dxRemotePanel(m_MainPanel);
    // Every page measured now: the window grows if one needs more room.
    if (IsShown())
        FitToContent();
}

dxBasePanel* dxPilvoSetup::GetPage(int index)
{
    if (index > 0)
        CreatePages();
    dxBasePanel* const pages[PAGE_COUNT] = {m_DetectPanel,  m_SavePanel,  m_LoadPanel,
                                            m_Port1Panel,   m_Port2Panel, m_IPPanel,
                                            m_OptionsPanel, m_RemotePanel};
    return index >= 0 && index < PAGE_COUNT ? pages[index] : nullptr;
}

void dxPilvoSetup::UpdatePlaceHolder()
{
    m_CurrentPanel->Hide();
    if (dxBasePanel* page = GetPage(m_PanelIndex))
        m_CurrentPanel = page;
    m_CurrentPanel->UpdatePanel();
    m_CurrentPanel->Show();
    m_PlaceHolder->Clear(false);
    m_PlaceHolder->Add(m_CurrentPanel, 1, wxEXPAND, 0);
    m_MainPanel->SetAutoLayout(true);
    m_MainPanel->Layout();
    GrowToShow();
    Refresh(true);
}

void dxPilvoSetup::GrowToShow()
{
    // A page that needs more room than the window has (larger system text,
    // a longer translation) makes the window larger, within the screen.
    const wxSize need = m_MainPanel->GetSizer()->CalcMin();
    const wxSize client = GetClientSize();
    if (need.x <= client.x && need.y <= client.y)
        return;
    const wxRect area =
        wxDisplay(static_cast<unsigned int>(std::max(0, wxDisplay::GetFromWindow(this))))
            .GetClientArea();
    const wxSize decoration = GetSize() - client;
    const wxSize size(std::min(std::max(need.x, client.x) + decoration.x, area.width),
                      std::min(std::max(need.y, client.y) + decoration.y, area.height));
    SetSize(size);
    Layout();
}

void dxPilvoSetup::Previous()
{
    if (m_PanelIndex < 1)
        return;
    --m_PanelIndex;
    UpdatePlaceHolder();
    if (m_PanelIndex == 0)
        m_PreviousButton->Disable();
    if (!m_NextButton->IsEnabled())
        m_NextButton->Enable();
}

void dxPilvoSetup::Next()
{
    if (m_PanelIndex > PAGE_COUNT - 2)
        return;
    ++m_PanelIndex;
    UpdatePlaceHolder();
    if (m_PanelIndex == PAGE_COUNT - 1)
        m_NextButton->Disable();
    if (!m_PreviousButton->IsEnabled())
        m_PreviousButton->Enable();
}

void dxPilvoSetup::ShowProgramLabel(bool connected)
{
    // As wide as the longer label needs at the user's text size, so that
    // neither label is cut and the row does not move when it changes.
    m_ProgramButton->SetLabel(_("Program and Exit"));
    m_ProgramButton->SetMinSize(wxDefaultSize);
    const int width = std::max(PROGRAM_BUTTON_WIDTH, m_ProgramButton->GetBestSize().x);
    m_ProgramButton->SetLabel(connected ? _("Program and Exit") : _("Exit"));
    m_ProgramButton->SetMinSize(wxSize(width, -1));
    m_ProgramButton->SetSize(-1, -1, width, -1, wxSIZE_USE_EXISTING);
    m_ProgramShown = connected;
}

void dxPilvoSetup::FitToContent()
{
    // Every page is measured, not only the one shown, so that no later page
    // is cut: the placeholder's page is swapped for each in turn.
    wxSize content(MIN_WIDTH, MIN_HEIGHT);
    const wxSize frame = GetSize();
    const wxSize client = GetClientSize();
    const wxSize decoration = frame - client;
    const wxSize buttons = m_MainPanel->GetSizer()->GetItem(1)->CalcMin();
    for (dxBasePanel* page :
         {static_cast<dxBasePanel*>(m_DetectPanel), static_cast<dxBasePanel*>(m_SavePanel),
          static_cast<dxBasePanel*>(m_LoadPanel), static_cast<dxBasePanel*>(m_Port1Panel),
          static_cast<dxBasePanel*>(m_Port2Panel), static_cast<dxBasePanel*>(m_IPPanel),
          static_cast<dxBasePanel*>(m_OptionsPanel), static_cast<dxBasePanel*>(m_RemotePanel)})
    {
        if (!page)
            continue; // not built yet: measured when it is
        const wxSize best = page->GetBestSize();
        content.x = std::max(content.x, std::max(best.x, buttons.x) + decoration.x);
        content.y = std::max(content.y, best.y + buttons.y + decoration.y);
    }
    // A small screen (1024 x 600 and less) must still show the buttons.
    const wxRect area =
        wxDisplay(static_cast<unsigned int>(std::max(0, wxDisplay::GetFromWindow(this))))
            .GetClientArea();
    // A window the user has made larger stays so.
    if (IsShown())
        content.IncTo(GetSize());
    const wxSize size(std::min(content.x, area.width), std::min(content.y, area.height));
    SetMinSize(wxSize(std::min(MIN_WIDTH, area.width), std::min(MIN_HEIGHT, area.height)));
    SetSize(size);
    Layout();
    // Centred by the size asked for: while the window manager is busy with
    // a new window, GetSize may not tell it yet.
    m_CentredPosition =
        area.GetPosition() + wxPoint((area.width - size.x) / 2, (area.height - size.y) / 2);
    Move(m_CentredPosition);
    // A window manager places a new window by its own policy and may ignore
    // the position asked for before the window was mapped: the first move
    // it makes is answered by centring again, once.
    m_CentreAfterPlacement = true;
}

void dxPilvoSetup::ShowPage(int index)
{
    if (!GetPage(index))
        return;
    m_PanelIndex = index;
    UpdatePlaceHolder();
    m_PreviousButton->Enable(m_PanelIndex > 0);
    m_NextButton->Enable(m_PanelIndex < PAGE_COUNT - 1);
}

void dxPilvoSetup::Program()
{
    if (!m_ProgramShown)
    {
        CloseApplication();
        return;
    }
    // The label can be up to a tick old: after a failed write, or with the
    // device just unplugged, m_Connected is already 0. The user asked for a
    // write, so look for the device again rather than close without one.
    if (g_Pilvo->m_Connected != 1)
        SearchPilvo();
    if (g_Pilvo->AwaitsChoice())
        AskWhichSettings();
    // A page that holds what cannot be programmed is shown with the reason;
    // nothing is written.
    for (int index = 0; index < PAGE_COUNT; ++index)
    {
        const wxString invalid = GetPage(index)->GetInvalidEntry();
        if (invalid.empty())
            continue;
        ShowPage(index);
        m_Asking = true;
        bxMessageBox::Show(invalid + "\n" + _("Nothing was written to the Pilvo."),
                           _("Program and Exit"), wxOK | wxICON_WARNING | wxCENTRE, this);
        m_Asking = false;
        return;
    }
    if (g_Pilvo->m_Connected != 1 || g_Pilvo->SaveSettings() == 0)
    {
        // A write that failed must not look like success: the settings the
        // user made would be gone with the program.
        const wxString reason = g_Pilvo->m_Connected == 1 || !g_Pilvo->GetWriteError().empty()
                                    ? g_Pilvo->GetWriteError()
                                    : _("The Pilvo is not connected.");
        m_Asking = true;
        bxMessageBox::Show(_("The settings could not be written to the Pilvo.") + "\n" + reason +
                               "\n" +
                               _("Your changes are kept: check the USB connection and "
                                 "press \"Program and Exit\" to try again."),
                           _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
        m_Asking = false;
        // The write may have found another device in place of the first.
        FollowDeviceValues();
        return;
    }
    CloseApplication();
}

void dxPilvoSetup::CloseApplication()
{
    Close(false);
}

void dxPilvoSetup::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && !m_CloseAgreed && g_Pilvo && g_Pilvo->HasUnwrittenEdits())
    {
        m_Asking = true;
        const bool discard = dxQuestion::Ask(
            this, _("Your changes have not been written to the Pilvo. Exit and discard them?"),
            _("Pilvo Setup"), _("Discard and Exit"), _("Keep editing"));
        m_Asking = false;
        if (!discard)
        {
            event.Veto();
            return;
        }
        m_CloseAgreed = true;
    }
    Destroy();
}

void dxPilvoSetup::OnMove(wxMoveEvent& event)
{
    event.Skip();
    if (!m_CentreAfterPlacement || !IsShownOnScreen())
        return;
    m_CentreAfterPlacement = false;
    // Shown, the controls have their theme's real sizes (GTK gives a field
    // its font only then): measured again, and centred.
    CallAfter([this] { FitToContent(); });
}

void dxPilvoSetup::OnCharHook(wxKeyEvent& event)
{
    // Escape closes the wizard as the close button does, asking first about
    // unwritten edits.
    if (event.GetKeyCode() == WXK_ESCAPE)
        CloseApplication();
    else
        event.Skip();
}

void dxPilvoSetup::AskWhichSettings()
{
    if (m_Asking || !g_Pilvo->AwaitsChoice())
        return;
    m_Asking = true;
    const bool keep = dxQuestion::Ask(
        this,
        wxString::Format(_("A Pilvo (serial number %d) is connected whose settings differ from "
                           "the ones in this window.\n\n"
                           "\"Keep my settings\" programs yours into it with \"Program and "
                           "Exit\"; \"Show the device's settings\" replaces yours with its own."),
                         g_Pilvo->m_SerialNumber),
        _("Pilvo Setup"), _("Keep my settings"), _("Show the device's settings"));
    m_Asking = false;
    // The device may have gone while the question was open; then there is
    // nothing to choose any more.
    if (keep)
        g_Pilvo->KeepUserValues();
    else
        g_Pilvo->UseDeviceValues();
    FollowDeviceValues();
}

void dxPilvoSetup::FollowDeviceValues()
{
    if (g_Pilvo->GetDeviceValuesRevision() == m_ShownRevision)
        return;
    m_ShownRevision = g_Pilvo->GetDeviceValuesRevision();
    m_CurrentPanel->UpdatePanel();
    m_MainPanel->Layout();
}

int dxPilvoSetup::SearchPilvo()
{
    return g_Pilvo->OpenDevice();
}

void dxPilvoSetup::OnTimer(wxTimerEvent&)
{
    Poll();
}

void dxPilvoSetup::Poll()
{
    // A modal question or message runs its own event loop, in which ticks
    // go on: the device is looked at again once it is answered.
    if (m_Asking)
        return;
    SearchPilvo();
    if (g_Pilvo->AwaitsChoice())
        AskWhichSettings();
    FollowDeviceValues();
    const bool connected = g_Pilvo->m_Connected == 1;
    if (connected != m_ProgramShown)
    {
        ShowProgramLabel(connected);
        Refresh();
    }
    // The first page follows at once, not at its own next tick.
    m_DetectPanel->UpdateText();
}

void dxPilvoSetup::OnPrevious(wxCommandEvent&)
{
    Previous();
}

void dxPilvoSetup::OnNext(wxCommandEvent&)
{
    Next();
}

void dxPilvoSetup::OnProgram(wxCommandEvent&)
{
    Program();
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(dxPilvoSetup, wxFrame)
    EVT_TIMER(ID_SETUP_TIMER, dxPilvoSetup::OnTimer)
    EVT_BUTTON(ID_SETUP_PREVIOUS, dxPilvoSetup::OnPrevious)
    EVT_BUTTON(ID_SETUP_NEXT, dxPilvoSetup::OnNext)
    EVT_BUTTON(ID_SETUP_PROGRAM, dxPilvoSetup::OnProgram)
    EVT_CLOSE(dxPilvoSetup::OnClose)
    EVT_CHAR_HOOK(dxPilvoSetup::OnCharHook)
    EVT_MOVE(dxPilvoSetup::OnMove)
wxEND_EVENT_TABLE()
