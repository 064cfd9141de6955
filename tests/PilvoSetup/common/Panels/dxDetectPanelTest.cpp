// The detect page on a real frame, following g_Pilvo over the simulated HID
// platform: what its two lines say for each connection state, and when they
// change.
#include "PageTestHost.h"
#include "dxDetectPanel.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <string>

namespace
{
const wxString NOT_FOUND = "I cannot find my Pilvo.. :(";
const wxString CANNOT_OPEN = "I found a Pilvo, but I cannot open it.";
const wxString NO_PERMISSION = "permission denied; install packaging/70-pilvo.rules into "
                               "/etc/udev/rules.d/ and plug the device in again";

std::vector<unsigned char> Record(const wxString& name, std::uint16_t serial)
{
    dxDeviceSettings settings;
    settings.SetName(name);
    settings.SerialNumber = serial;
    return EncodedRecord(settings);
}

wxString Found(const wxString& name)
{
    return "I found my Pilvo!\nHis name is '" + name + "'";
}
} // namespace

class DetectPanelTest : public ::testing::Test
{
protected:
    DetectPanelTest() : m_Page(new dxDetectPanel(m_Host.GetParent())) {}

    // A tick of the page's own timer, delivered through its event table.
    void Tick()
    {
        wxTimer timer(m_Page, dxDetectPanel::ID_DETECT_TIMER);
        wxTimerEvent event(timer);
        m_Page->ProcessWindowEvent(event);
    }

    wxString Title() const { return m_Page->GetTitleText()->GetLabelText(); }
    wxString SerialLine() const { return m_Page->GetSerialText()->GetLabelText(); }
    // The serial line as one line: a long one is wrapped to the page.
    wxString SerialLineUnwrapped() const
    {
        wxString line = SerialLine();
        line.Replace("\n", " ");
        return line;
    }

    PageTestHost m_Host;
    dxDetectPanel* m_Page;
};

TEST_F(DetectPanelTest, IsHiddenAfterConstructionAndSaysNothingIsFound)
{
    EXPECT_FALSE(m_Page->IsShown());
    EXPECT_EQ(Title(), NOT_FOUND);
    EXPECT_EQ(SerialLine(), "");
    EXPECT_TRUE(m_Page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_EQ(wxCreateDynamicObject("dxDetectPanel"), nullptr) << "no creation function";
}

struct FoundCase
{
    const char* name;
    std::uint16_t serial;
    const char* serialLine;

    friend void PrintTo(const FoundCase& c, std::ostream* out)
    {
        *out << '"' << c.name << "\" " << c.serial;
    }
};

class DetectPanelFoundTest : public DetectPanelTest, public ::testing::WithParamInterface<FoundCase>
{
};

TEST_P(DetectPanelFoundTest, ShowsTheNameAndSerialNumberAtTheTickAfterTheRead)
{
    const FoundCase& c = GetParam();
    m_Host.Show(m_Page);
    m_Host.Connect(Record(c.name, c.serial));
    EXPECT_EQ(Title(), NOT_FOUND) << "nothing changes before the page's tick";

    Tick();

    EXPECT_EQ(Title(), Found(c.name));
    EXPECT_EQ(SerialLine(), wxString(c.serialLine));
}

INSTANTIATE_TEST_SUITE_P(Devices, DetectPanelFoundTest,
                         ::testing::Values(FoundCase{"Stage Left", 1234, "Serialnumber: 1234"},
                                           FoundCase{"Stage Left", 0, "Serialnumber: 0"},
                                           FoundCase{"Stage Left", 65535, "Serialnumber: 65535"},
                                           // No mnemonic: the ampersand is shown as it is.
                                           FoundCase{"Sound & Light", 7, "Serialnumber: 7"},
                                           FoundCase{"", 1, "Serialnumber: 1"}));

TEST_F(DetectPanelTest, ItsOwnTimerFollowsTheConnectionWhileTheEventLoopRuns)
{
    m_Host.Connect(Record("Stage Left", 1234));
    EXPECT_TRUE(RunLoopUntil([this] { return Title() == Found("Stage Left"); }))
        << "the page is hidden: its timer runs all the same";

    m_Host.Unplug();
    EXPECT_TRUE(RunLoopUntil([this] { return Title() == NOT_FOUND; }));
    EXPECT_EQ(SerialLine(), "");
}

// The page shows what "Program and Exit" would write and the device it
// would go to: a renamed device, or another device in place of the first.
TEST_F(DetectPanelTest, NameAndSerialNumberFollowTheDeviceObjectAtTheNextTick)
{
    m_Host.Show(m_Page);
    m_Host.Connect(Record("Stage Left", 1234));
    Tick();

    g_Pilvo->m_Name.SetValue("Renamed");
    Tick();
    EXPECT_EQ(Title(), Found("Renamed"));

    m_Host.Unplug();
    Tick();
    EXPECT_EQ(Title(), NOT_FOUND);
    EXPECT_EQ(SerialLine(), "");

    // Another device: the edited name stays until the user chooses, the
    // serial number is that of the device now held.
    m_Host.Connect(Record("Stage Right", 99));
    Tick();
    EXPECT_EQ(Title(), Found("Renamed"));
    EXPECT_EQ(SerialLine(), "Serialnumber: 99");
    g_Pilvo->UseDeviceValues();
    Tick();
    EXPECT_EQ(Title(), Found("Stage Right"));
}

TEST_F(DetectPanelTest, APilvoThatCannotBeOpenedIsNamedWithTheReasonUntilItIsUnplugged)
{
    m_Host.Show(m_Page);
    m_Host.PlugUnopenable(NO_PERMISSION);
    ASSERT_EQ(g_Pilvo->m_Connected, 0);
    Tick();

    EXPECT_EQ(Title(), CANNOT_OPEN) << "the headline agrees with the line below it";
    EXPECT_EQ(SerialLineUnwrapped(),
              "A Pilvo is plugged in, but I cannot open it: /dev/hidraw0: " + NO_PERMISSION);
    EXPECT_LE(m_Page->GetSerialText()->GetRect().GetRight(), m_Page->GetClientSize().GetWidth())
        << "the reason is wrapped to stay inside the page";

    m_Host.Unplug();
    Tick();
    EXPECT_EQ(Title(), NOT_FOUND);
    EXPECT_EQ(SerialLine(), "");
}

TEST_F(DetectPanelTest, TheReasonFollowsTheLastDeviceThatFailedAndGivesWayToOneThatOpens)
{
    m_Host.PlugUnopenable(NO_PERMISSION);
    Tick();
    m_Host.m_Platform->Unplug(PageTestHost::NODE);
    SimulatedHidNode busy;
    busy.openFailure = "Device or resource busy";
    m_Host.m_Platform->Plug("/dev/hidraw1", busy);
    Tick();
    EXPECT_EQ(SerialLineUnwrapped(),
              "A Pilvo is plugged in, but I cannot open it: /dev/hidraw1: Device or resource busy");

    m_Host.Connect(Record("Stage Left", 1234));
    Tick();
    EXPECT_EQ(Title(), Found("Stage Left"));
    EXPECT_EQ(SerialLine(), "Serialnumber: 1234");
}
