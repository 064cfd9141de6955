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

#include <wx/app.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/sizer.h>

dxPilvoSetup::dxPilvoSetup(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& position, const wxSize& size, long)
    : wxFrame(parent, id, title, position, size,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxCLIP_CHILDREN, "frame"),
      m_Timer(this, ID_SETUP_TIMER)
{
    wxTheApp->SetVendorName("ORV lighting");
    SetIcon(wxIcon(ORVPilvoLogo_xpm));
    SetFrameTitle();
    m_Timer.Start(1000, wxTIMER_CONTINUOUS);
    g_Pilvo = new dxPilvo();
    CreateGUI();
    m_PanelIndex = 0;
    UpdatePlaceHolder();
    SetSize(wxSize(600, 390));
    m_ProgramShown = false;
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

    m_DetectPanel = new dxDetectPanel(m_MainPanel);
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
    m_CurrentPanel = m_SavePanel;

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

dxBasePanel* dxPilvoSetup::GetPage(int index) const
{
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
    Refresh(true);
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
    m_ProgramButton->SetLabel(connected ? _("Program and Exit") : _("Exit"));
    // The minimum size keeps the width when the sizer lays the row out again.
    m_ProgramButton->SetMinSize(wxSize(PROGRAM_BUTTON_WIDTH, -1));
    m_ProgramButton->SetSize(-1, -1, PROGRAM_BUTTON_WIDTH, -1, wxSIZE_USE_EXISTING);
    m_ProgramShown = connected;
}

void dxPilvoSetup::Program()
{
    if (m_ProgramShown)
    {
        // The label can be up to a tick old: after a failed write, or with the
        // device just unplugged, m_Connected is already 0. The user asked for
        // a write, so look for the device again rather than close without one.
        if (g_Pilvo->m_Connected != 1)
            SearchPilvo();
        if (g_Pilvo->m_Connected != 1 || g_Pilvo->SaveSettings() == 0)
        {
            // A write that failed must not look like success: the settings
            // the user made would be gone with the program.
            const wxString reason = g_Pilvo->m_Connected == 1 ? g_Pilvo->GetWriteError()
                                                              : _("The Pilvo is not connected.");
            bxMessageBox::Show(_("The settings could not be written to the Pilvo.") + "\n" +
                                   reason + "\n" +
                                   _("Your changes are kept: check the USB connection and "
                                     "press \"Program and Exit\" to try again."),
                               _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
            return;
        }
    }
    CloseApplication();
}

void dxPilvoSetup::CloseApplication()
{
    Close(false);
}

int dxPilvoSetup::SearchPilvo()
{
    return g_Pilvo->OpenDevice();
}

void dxPilvoSetup::OnTimer(wxTimerEvent&)
{
    SearchPilvo();
    const bool connected = g_Pilvo->m_Connected == 1;
    if (connected != m_ProgramShown)
    {
        ShowProgramLabel(connected);
        Refresh();
    }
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
wxEND_EVENT_TABLE()
