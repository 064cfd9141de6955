// The options page on a real frame, driven with keys: the name, the LED
// mode and the LED address with its limit of 512. After each step controls
// and properties must agree, and what the page accepts must reach the
// record unchanged.
#include "PageTestHost.h"
#include "dxOptionsPanel.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <vector>

class OptionsPanelTest : public ::testing::Test
{
protected:
    // Builds the page on the current properties and shows it.
    void ShowPage()
    {
        m_Page = new dxOptionsPanel(m_Host.GetParent());
        m_Host.Show(m_Page);
    }

    // Shows the page in the RGB mode at address, the field holding it.
    void ShowPageAtAddress(unsigned int address)
    {
        g_Pilvo->m_LEDAddress.SetValue(address);
        ShowPage();
        ASSERT_EQ(Spin()->GetTextValue(), wxString::Format("%u", address));
    }

    wxTextCtrl* Name() const
    {
        return FindControl<wxTextCtrl>(m_Page, dxOptionsPanel::ID_OPTIONS_NAME);
    }
    wxComboBox* Mode() const
    {
        return FindControl<wxComboBox>(m_Page, dxOptionsPanel::ID_OPTIONS_LED_MODE);
    }
    wxSpinCtrl* Spin() const
    {
        return FindControl<wxSpinCtrl>(m_Page, dxOptionsPanel::ID_OPTIONS_LED_ADDRESS);
    }
    unsigned int Address() const { return g_Pilvo->m_LEDAddress.GetValue(); }

    void ExpectLED(const wxString& mode, bool spinEnabled, const wxString& spinText)
    {
        EXPECT_EQ(Mode()->GetStringSelection(), mode);
        EXPECT_EQ(Spin()->IsEnabled(), spinEnabled);
        EXPECT_EQ(Spin()->GetTextValue(), spinText);
    }

    PageTestHost m_Host;
    dxOptionsPanel* m_Page = nullptr;
};

TEST_F(OptionsPanelTest, IsHiddenAfterConstructionShowingTheDefaults)
{
    m_Page = new dxOptionsPanel(m_Host.GetParent());
    EXPECT_FALSE(m_Page->IsShown());
    EXPECT_TRUE(m_Page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_EQ(wxCreateDynamicObject("dxOptionsPanel"), nullptr) << "no creation function";

    EXPECT_EQ(Name()->GetValue(), "My Pilvo");
    ExpectLED("Status LED", false, "1");
    EXPECT_EQ(Spin()->GetMin(), 1);
    EXPECT_EQ(Spin()->GetMax(), 512);
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "My Pilvo");
    EXPECT_EQ(Address(), 0u);

    EXPECT_EQ(LabelBefore(Name()), "Pilvo Name");
    EXPECT_EQ(LabelBefore(Mode()), "LED Mode");
    EXPECT_EQ(LabelBefore(Spin()), "LED Address");
}

TEST_F(OptionsPanelTest, EachLabelShowsItsWholeText)
{
    ShowPage();
    EXPECT_TRUE(LabelBeforeShowsWhole(Name()));
    EXPECT_TRUE(LabelBeforeShowsWhole(Mode()));
    EXPECT_TRUE(LabelBeforeShowsWhole(Spin()));
}

struct ShownAddressCase
{
    unsigned int stored;
    const char* mode;
    bool enabled;
    const char* spinText;
    unsigned int kept;
};

class OptionsPanelShownAddressTest : public OptionsPanelTest,
                                     public ::testing::WithParamInterface<ShownAddressCase>
{
};

TEST_P(OptionsPanelShownAddressTest, ShowingThePageDerivesTheLedModeFromTheAddress)
{
    const ShownAddressCase& c = GetParam();
    ShowPage();
    g_Pilvo->m_LEDAddress.SetValue(c.stored);

    m_Page->UpdatePanel();

    ExpectLED(c.mode, c.enabled, c.spinText);
    EXPECT_EQ(Address(), c.kept);
}

// An address above 512 comes only from a device or a file; the spin control
// cannot show it, so the page stores what it shows.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OptionsPanelShownAddressTest,
    ::testing::Values(ShownAddressCase{0, "Status LED", false, "1", 0},
                      ShownAddressCase{1, "RGB LED with address", true, "1", 1},
                      ShownAddressCase{300, "RGB LED with address", true, "300", 300},
                      ShownAddressCase{512, "RGB LED with address", true, "512", 512},
                      ShownAddressCase{513, "RGB LED with address", true, "512", 512},
                      ShownAddressCase{0x1234, "RGB LED with address", true, "512", 512}));

TEST_F(OptionsPanelTest, TheModeTakesTheAddressTheSpinControlShowsAndKeepsItAcrossStatus)
{
    ShowPage();

    ChooseItem(Mode(), dxOptionsPanel::LED_RGB);
    EXPECT_EQ(Address(), 1u) << "the first time";
    ExpectLED("RGB LED with address", true, "1");

    TypeInto(Spin(), "42");
    ChooseItem(Mode(), dxOptionsPanel::LED_STATUS);
    EXPECT_EQ(Address(), 0u);
    ExpectLED("Status LED", false, "42");

    ChooseItem(Mode(), dxOptionsPanel::LED_RGB);
    EXPECT_EQ(Address(), 42u);
    ExpectLED("RGB LED with address", true, "42");
}

TEST_F(OptionsPanelTest, TheSpinControlsArrowKeyChangesTheAddress)
{
    ShowPageAtAddress(60);
    Focus(Spin());

    PressKey(Spin(), WXK_UP);
    EXPECT_EQ(Address(), 61u);
    PressKey(Spin(), WXK_DOWN);
    PressKey(Spin(), WXK_DOWN);
    EXPECT_EQ(Address(), 59u);
    EXPECT_EQ(Spin()->GetTextValue(), "59");
}

struct TypedAddressCase
{
    const char* keys;
    // m_LEDAddress after each key.
    std::vector<unsigned int> addresses;
    // The field once the last key was handled.
    const char* field;
    bool refused;

    friend void PrintTo(const TypedAddressCase& c, std::ostream* out)
    {
        *out << '"' << c.keys << '"';
    }
};

class OptionsPanelTypedAddressTest : public OptionsPanelTest,
                                     public ::testing::WithParamInterface<TypedAddressCase>
{
};

TEST_P(OptionsPanelTypedAddressTest, KeysTypedOverTheAddressAreStoredUpTo512AndRefusedBeyond)
{
    const TypedAddressCase& c = GetParam();
    ShowPageAtAddress(60);

    Focus(Spin());
    Spin()->SetSelection(-1, -1);
    const wxString keys = c.keys;
    ASSERT_EQ(keys.length(), c.addresses.size());
    for (size_t i = 0; i < keys.length(); ++i)
    {
        PressKey(Spin(), keys[i].GetValue());
        EXPECT_EQ(Address(), c.addresses[i]) << "after " << keys.Left(i + 1);
    }
    EXPECT_EQ(Spin()->GetTextValue(), wxString(c.field));
    EXPECT_EQ(Mode()->GetStringSelection(), "RGB LED with address");
    EXPECT_EQ(m_Page->GetInvalidEntry().empty(), !c.refused);
}

// A refused key leaves the property as it was; the field keeps what was
// typed, marked as refused, instead of dropping the last digit.
INSTANTIATE_TEST_SUITE_P(Keys, OptionsPanelTypedAddressTest,
                         ::testing::Values(TypedAddressCase{"0", {0}, "0", false},
                                           TypedAddressCase{"1", {1}, "1", false},
                                           TypedAddressCase{"512", {5, 51, 512}, "512", false},
                                           TypedAddressCase{"513", {5, 51, 51}, "513", true},
                                           TypedAddressCase{"600", {6, 60, 60}, "600", true},
                                           TypedAddressCase{
                                               "5129", {5, 51, 512, 512}, "5129", true},
                                           // Leading zeros are digits.
                                           TypedAddressCase{"05", {0, 5}, "5", false},
                                           TypedAddressCase{"-", {0}, "-", false},
                                           TypedAddressCase{"-1", {0, 0}, "-1", true}));

struct PastedAddressCase
{
    const char* text;
    unsigned int address;
    // The field afterwards.
    const char* field;
    bool refused;

    friend void PrintTo(const PastedAddressCase& c, std::ostream* out)
    {
        *out << '"' << c.text << '"';
    }
};

class OptionsPanelPastedAddressTest : public OptionsPanelTest,
                                      public ::testing::WithParamInterface<PastedAddressCase>
{
};

TEST_P(OptionsPanelPastedAddressTest, PastedTextIsReadAsANumberAndRefusedOutsideTheRange)
{
    const PastedAddressCase& c = GetParam();
    ShowPageAtAddress(60);

    PasteInto(Spin(), c.text);

    EXPECT_EQ(Address(), c.address);
    EXPECT_EQ(Spin()->GetTextValue(), wxString(c.field));
    EXPECT_EQ(m_Page->GetInvalidEntry().empty(), !c.refused);
    if (c.refused)
    {
        EXPECT_TRUE(m_Page->GetInvalidEntry().Contains("1 to 512")) << m_Page->GetInvalidEntry();
    }
}

// Numbers of any length read as too large, never wrapped; a sign is no
// digit; the field refuses letters, so pasting them only removes the
// selected address.
INSTANTIATE_TEST_SUITE_P(
    Texts, OptionsPanelPastedAddressTest,
    ::testing::Values(PastedAddressCase{"+7", 60, "+7", true},
                      PastedAddressCase{"512", 512, "512", false},
                      PastedAddressCase{"00000000000000000000511", 511, "511", false},
                      PastedAddressCase{"-4294967295", 60, "-4294967295", true},
                      PastedAddressCase{"4294967297", 60, "4294967297", true},
                      PastedAddressCase{"99999999999999999999", 60, "99999999999999999999", true},
                      PastedAddressCase{"abc", 0, "", false}));

TEST_F(OptionsPanelTest, WhatThePageAcceptsIsWhatTheRecordCarries)
{
    auto device = m_Host.Connect(EncodedRecord(dxDeviceSettings{}));
    ShowPageAtAddress(60);

    // What each typing leaves, written out rather than read back from the
    // page: the last address taken before a refused key.
    const struct
    {
        const char* typed;
        unsigned int written;
    } cases[] = {{"512", 512}, {"513", 51}, {"-1", 0}, {"600", 60}};
    for (const auto& c : cases)
    {
        TypeInto(Spin(), c.typed);
        ASSERT_EQ(g_Pilvo->SaveSettings(), 1);
        const std::vector<unsigned char>& report = device->sent.back();
        // Report id, then the record; the LED address is at offset 16.
        const unsigned int written = report[1 + 16] | report[1 + 17] << 8;
        EXPECT_EQ(written, c.written) << "after typing " << c.typed;
        EXPECT_EQ(Address(), c.written) << "after typing " << c.typed;
    }
}

TEST_F(OptionsPanelTest, AClearedAddressIsTheStatusLedTheNextTimeThePageIsShown)
{
    ShowPageAtAddress(60);

    TypeInto(Spin(), "5");
    PressKey(Spin(), WXK_BACK);
    EXPECT_EQ(Address(), 0u);
    EXPECT_EQ(Spin()->GetTextValue(), "");

    m_Page->UpdatePanel();
    ExpectLED("Status LED", false, "1");
}

// The spin control reads its field when it loses the focus (to the next
// control, or to the wizard's buttons); the toolkit would make an empty one
// its minimum. A cleared address means the status LED, as the page says.
TEST_F(OptionsPanelTest, LeavingAClearedAddressFieldChoosesTheStatusLed)
{
    ShowPageAtAddress(60);
    TypeInto(Spin(), "5");
    PressKey(Spin(), WXK_BACK);
    ASSERT_EQ(Address(), 0u);

    Focus(Name());

    EXPECT_EQ(Address(), 0u);
    ExpectLED("Status LED", false, "1");
}

// Leaving a field that shows a refused address puts the stored address
// back, not the toolkit's highest one.
TEST_F(OptionsPanelTest, LeavingARefusedAddressShowsTheStoredOne)
{
    ShowPageAtAddress(60);
    TypeInto(Spin(), "600");
    ASSERT_FALSE(m_Page->GetInvalidEntry().empty());

    Focus(Name());

    EXPECT_EQ(Address(), 60u);
    ExpectLED("RGB LED with address", true, "60");
    EXPECT_TRUE(m_Page->GetInvalidEntry().empty());
}

// The record holds 16 characters: the field takes no more.
TEST_F(OptionsPanelTest, TheNameFieldTakesNoMoreThan16Characters)
{
    ShowPage();

    TypeInto(Name(), "Stage");
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Stage") << "each key at once";
    TypeInto(Name(), "Front of House L");
    // The 17th key is refused: the field says so with its own event.
    int refusedKeys = 0;
    Name()->Bind(wxEVT_TEXT_MAXLEN, [&refusedKeys](wxCommandEvent&) { ++refusedKeys; });
    wxUIActionSimulator().Text("e");
    ASSERT_TRUE(RunLoopUntil([&refusedKeys] { return refusedKeys > 0; }));
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Front of House L");
    EXPECT_EQ(Name()->GetValue(), "Front of House L");

    m_Page->UpdatePanel();
    EXPECT_EQ(Name()->GetValue(), "Front of House L");
    EXPECT_EQ(g_Pilvo->m_Name.GetValue(), "Front of House L");
}
