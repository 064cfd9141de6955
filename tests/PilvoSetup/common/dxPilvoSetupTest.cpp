// The wizard frame with real controls and real events, against a simulated
// HID platform: page sequence, button states, and what "Program and Exit"
// does with the device.
#include "MessageBoxRecorder.h"
#include "RecordBytes.h"
#include "SimulatedHidPlatform.h"
#include "dxBasePanel.h"
#include "dxDetectPanel.h"
#include "dxOptionsPanel.h"
#include "dxPilvo.h"
#include "dxPilvoSetup.h"
#include "dxQuestion.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

namespace
{
const char* const NODE = "/dev/hidraw0";

class PilvoSetupTest : public ::testing::Test
{
protected:
    PilvoSetupTest()
    {
        auto platform = std::make_unique<SimulatedHidPlatform>();
        m_Platform = platform.get();
        m_Previous = bxHidPlatform::Install(std::move(platform));
    }

    ~PilvoSetupTest() override
    {
        if (m_Frame && !Closed())
            m_Frame->Destroy();
        wxTheApp->ProcessIdle(); // deletes the frame, and with it g_Pilvo
        bxHidPlatform::Install(std::move(m_Previous));
    }

    void StartWizard()
    {
        m_Frame = new dxPilvoSetup(nullptr, wxID_ANY, "Pilvo Setup");
        m_Frame->Show();
    }

    // One tick of the frame's device poll, delivered through its event table.
    void Tick()
    {
        wxTimer timer(m_Frame, dxPilvoSetup::ID_SETUP_TIMER);
        wxTimerEvent event(timer);
        m_Frame->ProcessWindowEvent(event);
    }

    // A click as the button itself sends it.
    void Click(int id)
    {
        wxButton* button = Button(id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    // The frame's own buttons sit on its content panel; the pages reuse the
    // same ids for their controls, so a plain FindWindow may find those.
    wxButton* Button(int id) const
    {
        wxWindow* content = m_Frame->GetChildren().GetFirst()->GetData();
        for (wxWindow* child : content->GetChildren())
            if (child->GetId() == id && wxDynamicCast(child, wxButton))
                return static_cast<wxButton*>(child);
        ADD_FAILURE() << "no button " << id;
        return nullptr;
    }
    wxString ProgramLabel() const { return Button(dxPilvoSetup::ID_SETUP_PROGRAM)->GetLabel(); }
    bool Closed() const { return wxTheApp->IsScheduledForDestruction(m_Frame); }

    // Plugs in a device and lets the wizard find and read it: the first tick
    // sets up the watch, the event loop delivers the device, the second tick
    // reads the record.
    std::shared_ptr<SimulatedHidNode> ConnectDevice()
    {
        SimulatedHidNode device;
        device.featureReport = SampleRecord();
        auto node = m_Platform->Plug(NODE, device);
        Tick();
        m_Platform->RunEventLoop();
        Tick();
        return node;
    }

    SimulatedHidPlatform* m_Platform;
    std::unique_ptr<bxHidPlatform> m_Previous;
    dxPilvoSetup* m_Frame = nullptr;
};

TEST_F(PilvoSetupTest, StartsOnTheDetectPageWithExitAndNoPrevious)
{
    StartWizard();
    EXPECT_EQ(m_Frame->GetPanelIndex(), 0);
    EXPECT_EQ(m_Frame->GetCurrentPanel(), m_Frame->GetPage(0));
    EXPECT_TRUE(m_Frame->GetPage(0)->IsShown());
    for (int i = 1; i < dxPilvoSetup::PAGE_COUNT; ++i)
        EXPECT_FALSE(m_Frame->GetPage(i)->IsShown()) << "page " << i;
    EXPECT_FALSE(Button(dxPilvoSetup::ID_SETUP_PREVIOUS)->IsEnabled());
    EXPECT_TRUE(Button(dxPilvoSetup::ID_SETUP_NEXT)->IsEnabled());
    EXPECT_EQ(ProgramLabel(), "Exit");
    wxButton* program = Button(dxPilvoSetup::ID_SETUP_PROGRAM);
    EXPECT_GE(program->GetSize().GetWidth(), dxPilvoSetup::PROGRAM_BUTTON_WIDTH);
    EXPECT_GE(program->GetSize().GetWidth(),
              program->GetSizeFromTextSize(program->GetTextExtent("Program and Exit")).x)
        << "wide enough for its longer label";
    EXPECT_EQ(m_Frame->GetTitle(), "Pilvo Setup by ORV lighting");
    // At least 600 x 390, larger when a page needs it; the user may resize.
    EXPECT_EQ(m_Frame->GetMinSize(), wxSize(600, 390));
    EXPECT_GE(m_Frame->GetSize().x, 600);
    EXPECT_GE(m_Frame->GetSize().y, 390);
    EXPECT_TRUE(m_Frame->HasFlag(wxRESIZE_BORDER));
    for (int i = 0; i < dxPilvoSetup::PAGE_COUNT; ++i)
    {
        const wxSize best = m_Frame->GetPage(i)->GetBestSize();
        EXPECT_LE(best.x, m_Frame->GetClientSize().x) << "page " << i << " shows whole";
        EXPECT_LE(best.y, m_Frame->GetClientSize().y) << "page " << i << " shows whole";
    }
    EXPECT_EQ(m_Frame->GetIcon().GetWidth(), 32);
    EXPECT_NE(g_Pilvo, nullptr);
}

TEST_F(PilvoSetupTest, NextAndPreviousWalkTheEightPagesInOrderAndStopAtTheEnds)
{
    StartWizard();
    wxButton* previous = Button(dxPilvoSetup::ID_SETUP_PREVIOUS);
    wxButton* next = Button(dxPilvoSetup::ID_SETUP_NEXT);

    Click(dxPilvoSetup::ID_SETUP_PREVIOUS);
    EXPECT_EQ(m_Frame->GetPanelIndex(), 0) << "Previous on the first page";

    for (int expected = 1; expected < dxPilvoSetup::PAGE_COUNT; ++expected)
    {
        Click(dxPilvoSetup::ID_SETUP_NEXT);
        EXPECT_EQ(m_Frame->GetPanelIndex(), expected);
        EXPECT_EQ(m_Frame->GetCurrentPanel(), m_Frame->GetPage(expected));
        EXPECT_TRUE(m_Frame->GetPage(expected)->IsShown());
        EXPECT_FALSE(m_Frame->GetPage(expected - 1)->IsShown());
        EXPECT_TRUE(previous->IsEnabled());
        EXPECT_EQ(next->IsEnabled(), expected < 7);
    }
    m_Frame->Next();
    EXPECT_EQ(m_Frame->GetPanelIndex(), 7) << "Next on the last page";

    Click(dxPilvoSetup::ID_SETUP_PREVIOUS);
    EXPECT_EQ(m_Frame->GetPanelIndex(), 6);
    EXPECT_TRUE(next->IsEnabled()) << "leaving the last page enables Next";
    while (m_Frame->GetPanelIndex() > 0)
        m_Frame->Previous();
    EXPECT_FALSE(previous->IsEnabled());
    EXPECT_TRUE(m_Frame->GetPage(0)->IsShown());
}

// The watch starts with the frame, and the announcement of a device present
// at start is acted on at once: no tick of the one-second poll is needed.
TEST_F(PilvoSetupTest, DevicePresentAtStartIsShownWithoutWaitingForATick)
{
    SimulatedHidNode device;
    device.featureReport = SampleRecord();
    m_Platform->Plug(NODE, device);
    StartWizard();
    EXPECT_EQ(m_Platform->m_WatchStarts, 1) << "the search starts with the window";

    m_Platform->RunEventLoop(); // the platform's start-up announcement
    wxTheApp->ProcessPendingEvents();

    EXPECT_EQ(ProgramLabel(), "Program and Exit");
    EXPECT_GE(Button(dxPilvoSetup::ID_SETUP_PROGRAM)->GetSize().GetWidth(),
              Button(dxPilvoSetup::ID_SETUP_PROGRAM)->GetBestSize().x)
        << "the label is not cut";
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage Left");
    auto* detect = static_cast<dxDetectPanel*>(m_Frame->GetPage(0));
    EXPECT_EQ(detect->GetTitleText()->GetLabelText(),
              "I found my Pilvo!\nHis name is 'Stage Left'");
}

// Plugging in and unplugging are followed at the notice, not at the next tick.
TEST_F(PilvoSetupTest, PlugAndUnplugAreFollowedAtTheNotice)
{
    StartWizard();
    SimulatedHidNode device;
    device.featureReport = SampleRecord();
    m_Platform->Plug(NODE, device);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ProgramLabel(), "Program and Exit");

    m_Platform->Unplug(NODE);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ProgramLabel(), "Exit");
}

// With two Pilvos attached the first page says so and lets the user choose
// by serial number; when the one in use goes, the other is taken.
TEST_F(PilvoSetupTest, TwoDevicesAreCountedChosenBySerialAndTheOtherOfferedWhenOneGoes)
{
    StartWizard();
    SimulatedHidNode first;
    first.featureReport = SampleRecord(); // serial 12345
    Bytes record = SampleRecord();
    record[42] = 0x2A; // serial 0x302A = 12330
    SimulatedHidNode second;
    second.featureReport = record;
    auto firstNode = m_Platform->Plug(NODE, first);
    auto secondNode = m_Platform->Plug("/dev/hidraw1", second);
    wxTheApp->ProcessPendingEvents();
    auto* detect = static_cast<dxDetectPanel*>(m_Frame->GetPage(0));
    detect->UpdateText();

    EXPECT_EQ(detect->GetCountText()->GetLabelText(), "2 Pilvos are attached. Set up:");
    wxChoice* choice = detect->GetDeviceChoice();
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "Serial number 12345");
    EXPECT_EQ(choice->GetString(1), "Serial number 12330");
    EXPECT_EQ(choice->GetSelection(), 0);

    choice->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, dxDetectPanel::ID_DETECT_DEVICE);
    chosen.SetEventObject(choice);
    chosen.SetInt(1);
    choice->ProcessWindowEvent(chosen);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(g_Pilvo->m_SerialNumber, 12330);
    EXPECT_EQ(detect->GetSerialText()->GetLabelText(), "Serialnumber: 12330");

    m_Platform->Unplug("/dev/hidraw1");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ProgramLabel(), "Program and Exit");
    EXPECT_EQ(g_Pilvo->m_SerialNumber, 12345) << "the remaining one is taken";
    EXPECT_EQ(detect->GetSerialText()->GetLabelText(), "Serialnumber: 12345");
    EXPECT_FALSE(detect->GetDeviceChoice()->IsShownOnScreen()) << "one device: nothing to choose";
}

TEST_F(PilvoSetupTest, UnplugAndReplugFlipTheLabelAtTheNextTick)
{
    StartWizard();
    ConnectDevice();
    ASSERT_EQ(ProgramLabel(), "Program and Exit");

    m_Platform->Unplug(NODE);
    Tick();
    EXPECT_EQ(ProgramLabel(), "Exit");

    SimulatedHidNode device;
    device.featureReport = SampleRecord();
    m_Platform->Plug(NODE, device);
    Tick();
    EXPECT_EQ(ProgramLabel(), "Program and Exit");
}

TEST_F(PilvoSetupTest, ExitWithoutADeviceClosesWithoutAnyTransfer)
{
    StartWizard();
    Tick();
    Click(dxPilvoSetup::ID_SETUP_PROGRAM);
    EXPECT_TRUE(Closed());
}

TEST_F(PilvoSetupTest, ProgramWritesTheRecordOnceAndCloses)
{
    StartWizard();
    auto device = ConnectDevice();
    g_Pilvo->m_Name.SetValue("Front of house");

    Click(dxPilvoSetup::ID_SETUP_PROGRAM);

    ASSERT_EQ(device->sent.size(), 1u);
    const Bytes& report = device->sent[0];
    ASSERT_EQ(report.size(), 64u) << "report id and 63 bytes";
    EXPECT_EQ(std::string(report.begin() + 1 + 18, report.begin() + 1 + 32), "Front of house");
    EXPECT_TRUE(Closed());
}

TEST_F(PilvoSetupTest, CloseBoxClosesWithoutWriting)
{
    StartWizard();
    auto device = ConnectDevice();
    m_Frame->Close();
    EXPECT_TRUE(device->sent.empty());
    EXPECT_TRUE(Closed());
}

TEST_F(PilvoSetupTest, FailedWriteIsReportedAndTheWizardStaysOpenWithTheEdits)
{
    StartWizard();
    auto device = ConnectDevice();
    g_Pilvo->m_Name.SetValue("Edited");
    g_Pilvo->m_Port1UniverseID.SetValue(7);
    device->writeResult = -1;
    MessageBoxRecorder boxes;

    Click(dxPilvoSetup::ID_SETUP_PROGRAM);

    EXPECT_FALSE(Closed());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.Contains("could not be written")) << boxes.shown[0].text;
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(boxes.shown[0].parent, m_Frame);

    // The button follows the connection: the failed write dropped it, the
    // next tick reads the record again, the one after shows Program.
    Tick();
    EXPECT_EQ(ProgramLabel(), "Program and Exit");
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Edited") << "the re-read must not undo the edits";
    EXPECT_EQ(g_Pilvo->m_Port1UniverseID.GetValue(), 7u);

    device->writeResult.reset();
    Click(dxPilvoSetup::ID_SETUP_PROGRAM);
    ASSERT_EQ(device->sent.size(), 2u);
    EXPECT_EQ(device->sent[1], device->sent[0]) << "the retry sends the same settings";
    EXPECT_TRUE(Closed());
}

TEST_F(PilvoSetupTest, RetryRightAfterAFailedWriteWritesBeforeTheNextTick)
{
    StartWizard();
    auto device = ConnectDevice();
    g_Pilvo->m_Name.SetValue("Edited");
    device->writeResult = -1;
    MessageBoxRecorder boxes;
    Click(dxPilvoSetup::ID_SETUP_PROGRAM);
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_EQ(ProgramLabel(), "Program and Exit");

    device->writeResult.reset();
    Click(dxPilvoSetup::ID_SETUP_PROGRAM);

    ASSERT_EQ(device->sent.size(), 2u) << "the button still read Program: it must write";
    EXPECT_EQ(std::string(device->sent[1].begin() + 1 + 18, device->sent[1].begin() + 1 + 24),
              "Edited");
    EXPECT_TRUE(Closed());
}

TEST_F(PilvoSetupTest, DeviceGoneSinceTheLastTickIsReportedInsteadOfClosingSilently)
{
    StartWizard();
    ConnectDevice();
    m_Platform->Unplug(NODE);
    MessageBoxRecorder boxes;

    Click(dxPilvoSetup::ID_SETUP_PROGRAM);

    EXPECT_FALSE(Closed());
    EXPECT_EQ(boxes.shown.size(), 1u);
    Tick();
    EXPECT_EQ(ProgramLabel(), "Exit");
    Click(dxPilvoSetup::ID_SETUP_PROGRAM);
    EXPECT_TRUE(Closed()) << "Exit closes without a device";
}
} // namespace

namespace
{
// Answers every two-way question with `answer` and records it.
class QuestionRecorder
{
public:
    explicit QuestionRecorder(bool answer)
        : m_Previous(dxQuestion::SetHandler(
              [this, answer](const wxString& text, const wxString&, const wxString& yes,
                             const wxString& no)
              {
                  asked.push_back({text, yes, no});
                  return answer;
              }))
    {
    }
    ~QuestionRecorder() { dxQuestion::SetHandler(m_Previous); }

    struct Asked
    {
        wxString text, yes, no;
    };
    std::vector<Asked> asked;

private:
    dxQuestion::Handler m_Previous;
};
} // namespace

// A static address the device would get as another address is not
// programmed: the IP page is shown with the reason, and nothing is written.
TEST_F(PilvoSetupTest, ProgramRefusesAnInvalidStaticAddressAndShowsTheIPPage)
{
    StartWizard();
    auto device = ConnectDevice();
    g_Pilvo->m_IPAddress.SetValue("2.0.0.300");
    MessageBoxRecorder messages;

    Click(dxPilvoSetup::ID_SETUP_PROGRAM);

    EXPECT_TRUE(device->sent.empty());
    EXPECT_FALSE(Closed());
    EXPECT_EQ(m_Frame->GetPanelIndex(), 5) << "the IP page";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.Contains("2.0.0.300")) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.Contains("Nothing was written")) << messages.shown[0].text;
}

// Closing with edits that never reached a Pilvo asks first; "Keep editing"
// keeps the wizard open.
TEST_F(PilvoSetupTest, ClosingWithUnwrittenEditsAsksFirst)
{
    StartWizard();
    g_Pilvo->m_Name.SetValue("Edited");
    {
        QuestionRecorder keepEditing(false);
        m_Frame->Close(false);
        ASSERT_EQ(keepEditing.asked.size(), 1u);
        EXPECT_EQ(keepEditing.asked[0].yes, "Discard and Exit");
        EXPECT_EQ(keepEditing.asked[0].no, "Keep editing");
        EXPECT_FALSE(Closed());
    }
    QuestionRecorder discard(true);
    m_Frame->Close(false);
    EXPECT_TRUE(Closed());
}

// A device whose record differs from the values the user prepared is not
// taken silently: the next tick asks, and the page shown follows the answer.
TEST_F(PilvoSetupTest, ADeviceThatDiffersFromPreparedSettingsIsAskedAbout)
{
    StartWizard();
    m_Frame->ShowPage(6);
    g_Pilvo->m_Name.SetValue("Prepared");
    QuestionRecorder showDevice(false);

    ConnectDevice();

    ASSERT_EQ(showDevice.asked.size(), 1u);
    EXPECT_EQ(showDevice.asked[0].yes, "Keep my settings");
    EXPECT_EQ(showDevice.asked[0].no, "Show the device's settings");
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage Left");
    auto* name =
        wxDynamicCast(m_Frame->GetPage(6)->FindWindow(dxOptionsPanel::ID_OPTIONS_NAME), wxTextCtrl);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue(), "Stage Left") << "the page shown is refilled at once";
}
