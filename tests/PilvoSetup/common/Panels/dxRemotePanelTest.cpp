// The remote page built for real on a shown frame's content panel: its hint
// follows the IP address, and a real mouse click on its check box (through
// the X server under Xvfb) switches remote control in g_Pilvo at once.
#include "PageTestHost.h"
#include "dxImages.h"
#include "dxRemotePanel.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <vector>

class RemotePanelTest : public ::testing::Test
{
protected:
    RemotePanelTest()
        : m_Page(new dxRemotePanel(m_Host.GetParent())),
          m_Check(FindControl<wxCheckBox>(m_Page, dxRemotePanel::ID_REMOTE_ENABLE))
    {
    }

    void ShowPage() { m_Host.Show(m_Page); }
    void ClickBox() { Click(m_Check, wxEVT_CHECKBOX); }
    wxString Hint() const { return m_Page->GetInfoText()->GetLabel(); }

    PageTestHost m_Host;
    dxRemotePanel* m_Page;
    wxCheckBox* m_Check;
};

TEST_F(RemotePanelTest, IsBuiltHiddenWithItsTitleRowAndPicture)
{
    EXPECT_FALSE(m_Page->IsShown());
    EXPECT_TRUE(m_Page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_STREQ(m_Page->GetClassInfo()->GetClassName(), L"dxRemotePanel");
    EXPECT_EQ(wxCreateDynamicObject("dxRemotePanel"), nullptr) << "no creation function";

    const PageChildren children = ChildrenOf(m_Page);
    EXPECT_EQ(children.texts, (std::vector<wxString>{"Remote Control", "Enable Remote",
                                                     "Point your browser to:\n123.123.123.123"}));
    ASSERT_NE(m_Check, nullptr);
    EXPECT_EQ(m_Check->GetLabel(), "");
    // The box follows its label, which is how assistive technology names it,
    // and the label shows its whole text.
    ShowPage();
    EXPECT_EQ(LabelBefore(m_Check), "Enable Remote");
    EXPECT_TRUE(LabelBeforeShowsWhole(m_Check));
    ASSERT_NE(children.picture, nullptr);
    const wxImage shown = children.picture->GetBitmap().ConvertToImage();
    ASSERT_EQ(shown.GetSize(), wxSize(200, 274));
    EXPECT_TRUE(SamePixels(shown, PilvoRemote_xpm));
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
        // No browser reaches these: the hint does not name them.
        {"", "", "The IP address on the IP page is not valid yet"},
        {"2.0.0.300", "255.0.0.0", "The IP address on the IP page is not valid yet"},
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

    ClickBox();
    EXPECT_FALSE(m_Check->GetValue());
    EXPECT_FALSE(g_Pilvo->m_RemoteEnabled.GetValue());

    ClickBox();
    EXPECT_TRUE(m_Check->GetValue());
    EXPECT_TRUE(g_Pilvo->m_RemoteEnabled.GetValue());
}
