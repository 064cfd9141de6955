// The remote page built for real on a shown frame's content panel: its hint
// follows the IP address, and a real mouse click on its check box (through
// the X server under Xvfb) switches remote control in g_Pilvo at once.
#include "SimulatedHidPlatform.h"
#include "dxColorScheme.h"
#include "dxImages.h"
#include "dxPilvo.h"
#include "dxRemotePanel.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Runs the event loop until done() holds or five seconds passed; returns
// done().
bool RunLoopUntil(const std::function<bool()>& done)
{
    if (done())
        return true;
    wxEventLoop loop;
    wxTimer timer;
    int ticks = 1000;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (done() || --ticks <= 0)
                       loop.Exit();
               });
    timer.Start(5);
    loop.Run();
    return done();
}
} // namespace

class RemotePanelTest : public ::testing::Test
{
protected:
    RemotePanelTest()
    {
        m_Previous = bxHidPlatform::Install(std::make_unique<SimulatedHidPlatform>());
        g_Pilvo = new dxPilvo();
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(600, 390));
        m_Content = new wxPanel(m_Frame);
        m_Content->SetBackgroundColour(dxColorScheme::GetBackgroundColor());
        m_Content->SetForegroundColour(dxColorScheme::GetForegroundColor());
        m_Content->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        m_Frame->Show();
        m_Page = new dxRemotePanel(m_Content);
        m_Check = dynamic_cast<wxCheckBox*>(m_Page->FindWindow(dxRemotePanel::ID_REMOTE_ENABLE));
        m_Check->Bind(wxEVT_CHECKBOX,
                      [this](wxCommandEvent& event)
                      {
                          ++m_Clicks;
                          event.Skip();
                      });
    }

    // The page goes before g_Pilvo, as in the wizard's frame.
    ~RemotePanelTest() override
    {
        delete m_Frame;
        delete g_Pilvo;
        g_Pilvo = nullptr;
        bxHidPlatform::Install(std::move(m_Previous));
    }

    // Shows the page as the frame does (UpdatePanel, then shown in the
    // content panel) and returns once it is on the screen.
    void ShowPage()
    {
        m_Page->UpdatePanel();
        m_Page->Show();
        m_Content->GetSizer()->Add(m_Page, 1, wxEXPAND);
        m_Content->Layout();
        ASSERT_TRUE(RunLoopUntil([this] { return m_Page->IsShownOnScreen(); }));
    }

    // Clicks the middle of the check box and waits until it reported the click.
    void Click()
    {
        const int before = m_Clicks;
        const wxRect area = m_Check->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + area.GetHeight() / 2);
        mouse.MouseClick();
        ASSERT_TRUE(RunLoopUntil([&] { return m_Clicks > before; }))
            << "the click did not reach the check box";
    }

    wxString Hint() const { return m_Page->GetInfoText()->GetLabel(); }

    std::unique_ptr<bxHidPlatform> m_Previous;
    wxFrame* m_Frame;
    wxPanel* m_Content;
    dxRemotePanel* m_Page;
    wxCheckBox* m_Check;
    int m_Clicks = 0;
};

TEST_F(RemotePanelTest, IsBuiltHiddenWithItsTitleRowAndPicture)
{
    EXPECT_FALSE(m_Page->IsShown());
    EXPECT_TRUE(m_Page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_STREQ(m_Page->GetClassInfo()->GetClassName(), L"dxRemotePanel");
    EXPECT_EQ(wxCreateDynamicObject("dxRemotePanel"), nullptr) << "no creation function";

    std::vector<wxString> texts;
    const wxStaticBitmap* picture = nullptr;
    for (wxWindow* child : m_Page->GetChildren())
    {
        if (const auto* text = dynamic_cast<wxStaticText*>(child))
            texts.push_back(text->GetLabel());
        else if (const auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
            picture = bitmap;
    }
    EXPECT_EQ(texts, (std::vector<wxString>{"Remote Control", "Enable Remote",
                                            "Point your browser to:\n123.123.123.123"}));
    ASSERT_NE(m_Check, nullptr);
    EXPECT_EQ(m_Check->GetLabel(), "");
    // The box follows its label, which is how assistive technology names it,
    // and the label shows its whole text.
    ShowPage();
    const auto box = m_Page->GetChildren().Find(m_Check);
    ASSERT_NE(box->GetPrevious(), nullptr);
    const auto* label = dynamic_cast<wxStaticText*>(box->GetPrevious()->GetData());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Enable Remote");
    EXPECT_GE(label->GetSize().GetWidth(), label->GetTextExtent("Enable Remote").GetWidth());
    ASSERT_NE(picture, nullptr);
    const wxImage shown = picture->GetBitmap().ConvertToImage();
    const wxImage expected(PilvoRemote_xpm);
    ASSERT_EQ(shown.GetSize(), wxSize(200, 274));
    EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 200 * 274 * 3, expected.GetData()));
}

TEST_F(RemotePanelTest, TheHintFollowsTheAddressAlone)
{
    const struct
    {
        const char* address;
        const char* mask;
        const char* hint;
    } cases[] = {
        {"0.0.0.0", "0.0.0.0", "Please configure a static IP Address"},
        {"0.0.0.0", "255.0.0.0", "Please configure a static IP Address"},
        {"192.168.1.10", "255.255.255.0", "Point your browser to: 192.168.1.10"},
        {"", "", "Point your browser to: "},
    };
    ShowPage();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address);
        g_Pilvo->m_IPAddress.SetValue(c.address);
        g_Pilvo->m_SubnetMask.SetValue(c.mask);
        m_Page->UpdatePanel();
        EXPECT_EQ(Hint(), c.hint);
    }
}

TEST_F(RemotePanelTest, TheBoxShowsTheStoredSwitchEachTimeThePageIsShown)
{
    ShowPage();
    EXPECT_TRUE(m_Check->GetValue()) << "remote control is on by default";

    g_Pilvo->m_RemoteEnabled.SetValue(false);
    m_Page->UpdatePanel();
    EXPECT_FALSE(m_Check->GetValue());

    g_Pilvo->m_RemoteEnabled.SetValue(true);
    m_Page->UpdatePanel();
    EXPECT_TRUE(m_Check->GetValue());
}

TEST_F(RemotePanelTest, ClickingTheBoxSwitchesRemoteControlAtOnce)
{
    ShowPage();
    EXPECT_TRUE(m_Check->IsEnabled()) << "also while the address is dynamic";

    Click();
    EXPECT_FALSE(m_Check->GetValue());
    EXPECT_FALSE(g_Pilvo->m_RemoteEnabled.GetValue());

    Click();
    EXPECT_TRUE(m_Check->GetValue());
    EXPECT_TRUE(g_Pilvo->m_RemoteEnabled.GetValue());
}
