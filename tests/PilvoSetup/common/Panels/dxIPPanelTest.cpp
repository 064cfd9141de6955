// The IP page on a real frame, driven with keys and clicks: the mode it
// derives from the two address properties, switching it, typing, and
// "Set to Default". After each step controls and properties must agree.
#include "PageTestHost.h"
#include "dxIPPanel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <array>

// Each test gets its own PageTestHost, and so a new g_Pilvo with its defaults; the page is a child
// of the host's panel, and the host's destructor deletes the frame and the page with it.
class IPPanelTest : public ::testing::Test
{
protected:
    // m_Host is a member, so it and g_Pilvo exist before this body runs; the DHCP server starts
    // off so the Set to Default tests can see the click turn it on.
    IPPanelTest() { g_Pilvo->m_DHCPServerEnabled.SetValue(false); }

    // Builds the page on the current properties and shows it.
    void ShowPage()
    {
        // The constructor fills the controls from the properties and m_Host.Show runs UpdatePanel
        // again, so properties must be set before this call to be seen.
        m_Page = new dxIPPanel(m_Host.GetParent());
        m_Host.Show(m_Page);
    }

    void SetAddresses(const wxString& address, const wxString& mask)
    {
        // Only the properties change here; the controls follow them at the page's next
        // UpdatePanel.
        g_Pilvo->m_IPAddress.SetValue(address);
        g_Pilvo->m_SubnetMask.SetValue(mask);
    }

    // Each accessor looks the control up by id on every call and records a failure when that id is
    // missing from the page.
    wxComboBox* Mode() const { return FindControl<wxComboBox>(m_Page, dxIPPanel::ID_IP_MODE); }
    wxTextCtrl* Address() const
    {
        return FindControl<wxTextCtrl>(m_Page, dxIPPanel::ID_IP_ADDRESS);
    }
    wxTextCtrl* Mask() const { return FindControl<wxTextCtrl>(m_Page, dxIPPanel::ID_IP_MASK); }
    wxButton* Default() const { return FindControl<wxButton>(m_Page, dxIPPanel::ID_IP_DEFAULT); }

    // The page shows the properties: the fields hold their texts, and they
    // are enabled exactly in the static mode the combo box shows.
    void ExpectPageShows(const wxString& mode, const wxString& address, const wxString& mask)
    {
        // Both sides are checked, properties and controls, so a page that updates only one of them
        // fails here.
        EXPECT_EQ(Mode()->GetStringSelection(), mode);
        EXPECT_EQ(g_Pilvo->m_IPAddress.GetValue(), address);
        EXPECT_EQ(g_Pilvo->m_SubnetMask.GetValue(), mask);
        EXPECT_EQ(Address()->GetValue(), address);
        EXPECT_EQ(Mask()->GetValue(), mask);
        // Enabled state is compared with the mode's text: in "Dynamic" both fields must be
        // disabled, in "Static" both enabled.
        EXPECT_EQ(Address()->IsEnabled(), mode == "Static");
        EXPECT_EQ(Mask()->IsEnabled(), mode == "Static");
    }

    PageTestHost m_Host;
    // Owned by the host's frame, never deleted here; null until a test builds the page.
    dxIPPanel* m_Page = nullptr;
};

TEST_F(IPPanelTest, IsHiddenAfterConstructionWithTheDefaultsDynamic)
{
    // Built without m_Host.Show, so what it shows comes only from the constructor and the fresh
    // g_Pilvo.
    m_Page = new dxIPPanel(m_Host.GetParent());
    EXPECT_FALSE(m_Page->IsShown());
    EXPECT_TRUE(m_Page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_EQ(wxCreateDynamicObject("dxIPPanel"), nullptr) << "no creation function";
    ExpectPageShows("Dynamic", "0.0.0.0", "0.0.0.0");
    EXPECT_EQ(Mode()->GetCount(), 2u);
    EXPECT_EQ(Mode()->GetString(1), "Static");
    EXPECT_FALSE(g_Pilvo->m_DHCPServerEnabled.GetValue());

    // LabelBefore reads the static text created just before each control among its siblings.
    EXPECT_EQ(LabelBefore(Mode()), "Mode");
    EXPECT_EQ(LabelBefore(Address()), "IP Address");
    EXPECT_EQ(LabelBefore(Mask()), "Subnet Mask");
    EXPECT_EQ(Default()->GetLabel(), "Set to Default");
}

TEST_F(IPPanelTest, EachLabelShowsItsWholeText)
{
    ShowPage();
    EXPECT_TRUE(LabelBeforeShowsWhole(Mode()));
    EXPECT_TRUE(LabelBeforeShowsWhole(Address()));
    EXPECT_TRUE(LabelBeforeShowsWhole(Mask()));
}

TEST_F(IPPanelTest, AddressFieldsShowTheWidestAddressWhole)
{
    ShowPage();
    for (wxTextCtrl* field : {Address(), Mask()})
    {
        // GetSizeFromTextSize adds the field's borders and margins to the pixel width of the
        // widest dotted quad, so a narrower field would cut an address.
        const wxSize needed = field->GetSizeFromTextSize(field->GetTextExtent("255.255.255.255"));
        EXPECT_GE(field->GetSize().GetWidth(), needed.GetWidth());
    }
}

struct ModeCase
{
    const char* address;
    const char* mask;
    const char* mode;

    // Lets gtest print the case's two texts when a parameterised test fails.
    friend void PrintTo(const ModeCase& c, std::ostream* out)
    {
        *out << '"' << c.address << "\" \"" << c.mask << '"';
    }
};

class IPPanelModeTest : public IPPanelTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Only both texts at exactly "0.0.0.0" are dynamic; showing the page keeps
// the texts as they are.
TEST_P(IPPanelModeTest, ShowingThePageDerivesTheModeFromBothAddresses)
{
    const ModeCase& c = GetParam();
    // The page is first shown on the defaults; the properties then change and UpdatePanel runs
    // again, as when the frame shows the page once more.
    ShowPage();
    SetAddresses(c.address, c.mask);

    m_Page->UpdatePanel();

    ExpectPageShows(c.mode, c.address, c.mask);
}

// Each row changes one thing from the all-zero pair: one address nonzero, both empty, a trailing
// space, or text that is no address.
INSTANTIATE_TEST_SUITE_P(AddressPairs, IPPanelModeTest,
                         ::testing::Values(ModeCase{"0.0.0.0", "0.0.0.0", "Dynamic"},
                                           ModeCase{"0.0.0.0", "255.0.0.0", "Static"},
                                           ModeCase{"192.168.1.10", "0.0.0.0", "Static"},
                                           ModeCase{"192.168.1.10", "255.255.255.0", "Static"},
                                           ModeCase{"", "", "Static"},
                                           ModeCase{"0.0.0.0 ", "0.0.0.0", "Static"},
                                           ModeCase{"not an address", "0.0.0.0", "Static"}));

TEST_F(IPPanelTest, StaticEmptiesBothFieldsForTypingAndDynamicZeroesAndLocksThem)
{
    ShowPage();

    // ChooseItem steps with the arrow keys, so the page gets the selection events a user's choice
    // sends.
    ChooseItem(Mode(), dxIPPanel::MODE_STATIC);
    ExpectPageShows("Static", "", "");

    TypeInto(Address(), "10.0.0.5");
    ExpectPageShows("Static", "10.0.0.5", "");

    // Going back to Dynamic replaces the typed address with zeros in property and field alike.
    ChooseItem(Mode(), dxIPPanel::MODE_DYNAMIC);
    ExpectPageShows("Dynamic", "0.0.0.0", "0.0.0.0");
}

TEST_F(IPPanelTest, EveryKeyGoesIntoItsPropertyAtOnceUncheckedAndStaysWhenThePageIsLeft)
{
    SetAddresses("10.0.0.5", "255.0.0.0");
    ShowPage();

    // TypeInto first empties the field with Backspace, so the property passes through an empty
    // text before taking each typed character.
    TypeInto(Address(), "192.1");
    EXPECT_EQ(g_Pilvo->m_IPAddress.GetValue(), "192.1");
    EXPECT_EQ(g_Pilvo->m_SubnetMask.GetValue(), "255.0.0.0") << "the other field's property";
    // A letter is stored as well: nothing is checked before the text reaches the property.
    PressKey(Address(), 'x');
    EXPECT_EQ(g_Pilvo->m_IPAddress.GetValue(), "192.1x");
    TypeInto(Mask(), "255.255");
    EXPECT_EQ(g_Pilvo->m_SubnetMask.GetValue(), "255.255");

    m_Page->Hide();
    m_Page->UpdatePanel();
    ExpectPageShows("Static", "192.1x", "255.255");
}

TEST_F(IPPanelTest, TypingZeroAddressesWhileStaticTurnsThePageDynamicTheNextTimeItIsShown)
{
    SetAddresses("10.0.0.5", "255.0.0.0");
    ShowPage();

    TypeInto(Address(), "0.0.0.0");
    TypeInto(Mask(), "0.0.0.0");
    // The mode is derived only in UpdatePanel, so typing zeros into both fields leaves Static
    // selected and the fields enabled.
    EXPECT_EQ(Mode()->GetStringSelection(), "Static") << "no switch under the typing hand";
    EXPECT_TRUE(Mask()->IsEnabled());

    m_Page->UpdatePanel();
    ExpectPageShows("Dynamic", "0.0.0.0", "0.0.0.0");
}

struct DefaultCase
{
    std::array<unsigned char, 6> mac;
    const char* address;

    friend void PrintTo(const DefaultCase& c, std::ostream* out) { *out << c.address; }
};

class IPPanelDefaultTest : public IPPanelTest, public ::testing::WithParamInterface<DefaultCase>
{
};

TEST_P(IPPanelDefaultTest, SetToDefaultGivesAStaticAddressFromTheMacAndEnablesTheDhcpServer)
{
    // Set directly on g_Pilvo, with no device connected.
    g_Pilvo->m_MACAddress = GetParam().mac;
    ShowPage();

    Click(Default());

    ExpectPageShows("Static", GetParam().address, "255.0.0.0");
    EXPECT_TRUE(g_Pilvo->m_DHCPServerEnabled.GetValue());
}

INSTANTIATE_TEST_SUITE_P(
    MacAddresses, IPPanelDefaultTest,
    ::testing::Values(DefaultCase{{0, 0, 0, 0, 0, 0}, "2.0.0.0"},
                      DefaultCase{{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, "2.51.68.85"},
                      // Bytes 0 to 2 play no part; the last three read unsigned.
                      DefaultCase{{0xAA, 0xBB, 0xCC, 0xFF, 0x80, 0x01}, "2.255.128.1"}));

TEST_F(IPPanelTest, SetToDefaultUsesTheMacAddressReadFromTheDevice)
{
    dxDeviceSettings settings;
    settings.MACAddress = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // Connect hands g_Pilvo a record carrying this MAC; its last three bytes 0x3C, 0x4D, 0x5E
    // become 60, 77 and 94 in the expected address.
    m_Host.Connect(EncodedRecord(settings));
    ShowPage();
    ExpectPageShows("Dynamic", "0.0.0.0", "0.0.0.0");

    Click(Default());

    ExpectPageShows("Static", "2.60.77.94", "255.0.0.0");
}

// A static address or mask that is no address is marked on its field at
// once, with a line saying what form is expected, and the page objects to
// being programmed; the property keeps the text as typed.
TEST_F(IPPanelTest, AnInvalidStaticAddressOrMaskIsMarkedAndRefusedForProgramming)
{
    // Rows: a part over 255, a mask of three parts, both empty, a mask whose set bits are not
    // contiguous, a valid pair, and a leading zero that is accepted.
    const struct
    {
        const char* address;
        const char* mask;
        bool addressBad;
        bool maskBad;
    } cases[] = {
        {"2.0.0.300", "255.0.0.0", true, false},
        {"2.0.0.1", "255.0.0", false, true},
        {"", "", true, true},
        {"2.0.0.1", "255.0.255.0", false, true},
        {"192.168.1.10", "255.255.255.0", false, false},
        {"010.0.0.1", "255.0.0.0", false, false},
    };
    // A valid static pair first, so the background read next is the unmarked one.
    SetAddresses("10.0.0.1", "255.0.0.0");
    ShowPage();
    const wxColour normal = Address()->GetBackgroundColour();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.address << " / " << c.mask);
        // Each row is typed over the last, so a mark must also go away once a field is valid
        // again, as the last two rows check.
        TypeInto(Address(), c.address);
        TypeInto(Mask(), c.mask);

        EXPECT_EQ(g_Pilvo->m_IPAddress.GetValue(), c.address) << "stored as typed";
        // Any change of background colour counts as a mark; which colour is not fixed here.
        EXPECT_EQ(Address()->GetBackgroundColour() != normal, c.addressBad);
        EXPECT_EQ(Mask()->GetBackgroundColour() != normal, c.maskBad);
        // GetInvalidEntry is the page's objection to programming: empty only when both texts are
        // valid.
        const wxString invalid = m_Page->GetInvalidEntry();
        EXPECT_EQ(invalid.empty(), !c.addressBad && !c.maskBad) << invalid;
        if (!invalid.empty())
        {
            EXPECT_TRUE(invalid.Contains("four numbers from 0 to 255")) << invalid;
        }
    }
}

// The dynamic mode has nothing to check.
TEST_F(IPPanelTest, DynamicIsNeverRefused)
{
    // Two zero addresses make the page Dynamic, with both fields disabled.
    SetAddresses("0.0.0.0", "0.0.0.0");
    ShowPage();
    EXPECT_TRUE(m_Page->GetInvalidEntry().empty());
}
