// The filter combo control with real input under Xvfb: keys and clicks go
// through the X server, the 300 ms debounce runs on the real timer.
#include "AssertCapture.h"
#include "FilterControlHost.h"
#include "bxFilterComboCtrl.h"
#include "wxListViewComboPopup.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stopwatch.h>

namespace
{
using Names = std::vector<wxString>;

class FilterComboCtrlTest : public ::testing::Test
{
protected:
    FilterComboCtrlTest()
    {
        for (Lamp* lamp : {&spot1, &spot2, &wash, &dimmer, &spare})
            list.Append(lamp);
    }

    // A control over `list`, placed in the host's panel, with the aliases
    // "name" and "type".
    bxFilterComboCtrl* Make(const wxString& fixed = wxString(), bool autoComplete = true,
                            bool refresh = false)
    {
        auto* control =
            new bxFilterComboCtrl(host.Panel(), 77, &list, fixed, autoComplete, refresh);
        control->AddAlias("name", "Name");
        control->AddAlias("type", "Type");
        host.Place(control);
        return control;
    }

    // Types into the control's field and waits for the report that follows
    // the pause.
    void TypeAndWait(bxFilterComboCtrl* control, const wxString& text)
    {
        const int before = host.Panel()->Changes();
        FilterControlHost::Focus(control->GetTextCtrl());
        FilterControlHost::Type(control->GetTextCtrl(), text);
        ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() > before; }))
            << "no report after typing " << text;
    }

    // Waits until the debounce timer has ticked (or was never started).
    static void WaitForTick(bxFilterComboCtrl* control)
    {
        ASSERT_TRUE(RunLoopUntil([control] { return !control->IsTimerRunning(); }));
    }

    Lamp spot1{"Spot 1", "Spot", 1}, spot2{"Spot 2", "Spot", 2}, wash{"Wash", "Wash", 3},
        dimmer{"Spotty Dimmer", "Dimmer", 4}, spare{"Spare", "Dimmer", 5};
    bxObjectWithPropertiesPool list;
    FilterControlHost host;
};

TEST_F(FilterComboCtrlTest, ReportsOnceAfterThePauseThenNotForTheSameText)
{
    bxFilterComboCtrl* control = Make(wxString(), false);
    host.Panel()->onChanged = [&] { EXPECT_FALSE(control->IsTimerRunning()); };
    wxStopWatch clock;
    TypeAndWait(control, "wash");
    EXPECT_GE(clock.Time(), 300) << "reported before the text rested";
    ASSERT_EQ(host.Panel()->Changes(), 1) << "one report for the whole word";
    const FilterEvent& report = host.Panel()->events.back();
    EXPECT_EQ(report.id, 77);
    EXPECT_EQ(report.object, control);
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Wash"}));

    // A key that adds and one that takes away: the text is as reported.
    FilterControlHost::Type(control->GetTextCtrl(), "x");
    FilterControlHost::Press(WXK_BACK);
    ASSERT_TRUE(RunLoopUntil([&] { return control->GetTextCtrl()->GetValue() == "wash"; }));
    WaitForTick(control);
    EXPECT_EQ(host.Panel()->Changes(), 1) << "a tick with the text unchanged reports nothing";
}

TEST_F(FilterComboCtrlTest, CompletesInGreyCyclesAndAcceptsWithTheArrowKeys)
{
    bxFilterComboCtrl* control = Make();
    control->AddWord("Spot 1");
    control->AddWord("spare");
    wxTextCtrl* field = control->GetTextCtrl();

    TypeAndWait(control, "sp");
    EXPECT_EQ(field->GetValue(), "spot 1") << "the option's own case after the typed letters";
    EXPECT_FALSE(control->IsTimerRunning()) << "the completion's own edit starts no new pause";
    EXPECT_EQ(host.Panel()->Changes(), 1);
    EXPECT_EQ(field->GetInsertionPoint(), 2);
    EXPECT_EQ(control->GetTypedValue(), "sp");
    const Colouring grey = ColouredPart(field);
    EXPECT_EQ(grey.text, "ot 1");
    EXPECT_EQ(grey.colour, *wxLIGHT_GREY);

    FilterControlHost::Press(WXK_DOWN);
    ASSERT_TRUE(RunLoopUntil([&] { return field->GetValue() == "spare"; }))
        << "the next option after the next tick, not " << field->GetValue();
    EXPECT_EQ(ColouredPart(field).text, "are");
    FilterControlHost::Press(WXK_UP);
    ASSERT_TRUE(RunLoopUntil([&] { return field->GetValue() == "spot 1"; }));

    const int before = host.Panel()->Changes();
    FilterControlHost::Press(WXK_RIGHT);
    ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() > before; }));
    EXPECT_EQ(host.Panel()->events.back().id, -1);
    EXPECT_EQ(host.Panel()->events.back().object, field);
    EXPECT_EQ(control->GetTypedValue(), "spot 1");
    EXPECT_EQ(field->GetInsertionPoint(), 6);
    EXPECT_TRUE(ColouredPart(field).text.empty()) << "accepted text is drawn as typed";
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Spot 1"}));
}

TEST_F(FilterComboCtrlTest, LeftAndEscapeDropOnlyTheSuggestion)
{
    bxFilterComboCtrl* control = Make();
    control->AddWord("Spotlight");
    wxTextCtrl* field = control->GetTextCtrl();

    TypeAndWait(control, "spo");
    ASSERT_EQ(field->GetValue(), "spotlight");
    int before = host.Panel()->Changes();
    FilterControlHost::Press(WXK_LEFT);
    ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() > before; }));
    EXPECT_EQ(field->GetValue(), "spo");
    EXPECT_EQ(field->GetInsertionPoint(), 2) << "Left moves the caret as it always does";
    EXPECT_EQ(control->GetTypedValue(), "spo");

    FilterControlHost::Press(WXK_END);
    TypeAndWait(control, "t");
    ASSERT_EQ(field->GetValue(), "spotlight");
    before = host.Panel()->Changes();
    FilterControlHost::Press(WXK_ESCAPE);
    ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() > before; }));
    EXPECT_EQ(field->GetValue(), "spot");
    EXPECT_EQ(field->GetInsertionPoint(), 4);
    EXPECT_TRUE(ColouredPart(field).text.empty());
}

TEST_F(FilterComboCtrlTest, EditingInsideTheTextNeverDeletesWhatFollowsTheCaret)
{
    bxFilterComboCtrl* control = Make();
    control->AddWord("Type==Dimmer");
    control->AddWord("Name=spot");
    wxTextCtrl* field = control->GetTextCtrl();

    // No completion at the end; then a letter typed at the start.
    TypeAndWait(control, "=spot");
    ASSERT_EQ(field->GetValue(), "=spot");
    FilterControlHost::Press(WXK_HOME);
    TypeAndWait(control, "Name");
    EXPECT_EQ(field->GetValue(), "Name=spot");
    EXPECT_EQ(control->GetTypedValue(), "Name=spot");
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Spot 1", "Spot 2", "Spotty Dimmer"}));

    // With a suggestion on show, typing before it takes the suggestion away
    // and keeps every typed letter.
    field->ChangeValue(wxString());
    TypeAndWait(control, "ty");
    ASSERT_EQ(field->GetValue(), "type");
    FilterControlHost::Press(WXK_HOME);
    TypeAndWait(control, "x");
    EXPECT_EQ(field->GetValue(), "xty");
    EXPECT_EQ(control->GetTypedValue(), "xty");
    EXPECT_TRUE(ColouredPart(field).text.empty());
}

TEST_F(FilterComboCtrlTest, TypingOverTheSuggestionMakesItTypedText)
{
    bxFilterComboCtrl* control = Make();
    control->AddWord("Spotlight");
    wxTextCtrl* field = control->GetTextCtrl();

    TypeAndWait(control, "spo");
    ASSERT_EQ(field->GetValue(), "spotlight");
    // The pointer puts the caret into the grey part; a letter typed there.
    field->SetInsertionPoint(6);
    TypeAndWait(control, "X");
    EXPECT_EQ(field->GetValue(), "spotliXght");
    EXPECT_EQ(control->GetTypedValue(), "spotliXght");
    EXPECT_TRUE(ColouredPart(field).text.empty());
}

TEST_F(FilterComboCtrlTest, EnterStoresTheTypedTextWhichTheListOffersAgain)
{
    bxFilterComboCtrl* control = Make();
    control->AddWord("Wash");
    TypeAndWait(control, "Name=Spot 1");
    FilterControlHost::Press(WXK_RETURN);
    control->GetTextCtrl()->ChangeValue(wxString());
    TypeAndWait(control, "wa");
    ASSERT_EQ(control->GetTextCtrl()->GetValue(), "wash") << "a suggestion on show";
    FilterControlHost::Press(WXK_RETURN);
    EXPECT_EQ(Texts(control->GetFilterMemory()), (Names{"wa", "Name=Spot 1"}))
        << "the typed text is stored, never the suggestion";

    // The "v" button opens the list; a click on its second item.
    FilterControlHost::ClickAt(FilterControlHost::Centre(control->GetPopupButton()));
    wxListViewComboPopup* popup = control->GetPopup();
    ASSERT_TRUE(RunLoopUntil([&] { return control->GetComboCtrl()->IsPopupShown(); }));
    ASSERT_TRUE(RunLoopUntil([&] { return popup->IsShownOnScreen(); }));
    wxRect item;
    ASSERT_TRUE(popup->GetItemRect(1, item));
    const int before = host.Panel()->Changes();
    FilterControlHost::ClickAt(popup->ClientToScreen(item.GetPosition() + wxPoint(10, 3)));
    ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() > before; }));
    EXPECT_EQ(host.Panel()->events.back().id, -1);
    EXPECT_EQ(host.Panel()->events.back().object, control);
    EXPECT_EQ(control->GetTextCtrl()->GetValue(), "Name=Spot 1");
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Spot 1"}));
    EXPECT_EQ(Texts(control->GetFilterMemory()), (Names{"Name=Spot 1", "wa"}));
    EXPECT_TRUE(RunLoopUntil([&] { return !control->GetComboCtrl()->IsPopupShown(); }));
    EXPECT_EQ(wxWindow::FindFocus(), control->GetTextCtrl()) << "to go on typing";

    // With the keyboard: the list opens with the keyboard; Down, Enter.
    FilterControlHost::ClickAt(FilterControlHost::Centre(control->GetPopupButton()));
    ASSERT_TRUE(RunLoopUntil([&] { return popup->IsShownOnScreen(); }));
    FilterControlHost::Press(WXK_DOWN);
    FilterControlHost::Press(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return control->GetTextCtrl()->GetValue() == "wa"; }));
    EXPECT_EQ(Texts(control->GetFilterMemory()), (Names{"wa", "Name=Spot 1"}));
}

TEST_F(FilterComboCtrlTest, TheListClosesWithoutAChoiceOnEscapeAndOnItsEmptyPart)
{
    bxFilterComboCtrl* control = Make();
    control->SaveFilter("Type==Dimmer");
    TypeAndWait(control, "wash");
    wxComboCtrl* combo = control->GetComboCtrl();
    const int before = host.Panel()->Changes();

    FilterControlHost::ClickAt(FilterControlHost::Centre(control->GetPopupButton()));
    ASSERT_TRUE(RunLoopUntil([&] { return control->GetPopup()->IsShownOnScreen(); }));
    FilterControlHost::Press(WXK_ESCAPE);
    ASSERT_TRUE(RunLoopUntil([&] { return !combo->IsPopupShown(); }));

    FilterControlHost::ClickAt(FilterControlHost::Centre(control->GetPopupButton()));
    ASSERT_TRUE(RunLoopUntil([&] { return control->GetPopup()->IsShownOnScreen(); }));
    const wxRect list = control->GetPopup()->GetScreenRect();
    AssertCapture asserts;
    FilterControlHost::ClickAt(wxPoint(list.GetLeft() + 10, list.GetBottom() - 3));
    ASSERT_TRUE(RunLoopUntil([&] { return !combo->IsPopupShown(); }));
    EXPECT_TRUE(asserts.Messages().empty()) << asserts.Messages().front();

    EXPECT_EQ(host.Panel()->Changes(), before);
    EXPECT_EQ(control->GetTextCtrl()->GetValue(), "wash");
}

TEST_F(FilterComboCtrlTest, TheMemoryKeepsTwentyDistinctFiltersMostRecentFirst)
{
    bxFilterComboCtrl* control = Make();
    for (int i = 1; i <= 21; ++i)
        control->SaveFilter(wxString::Format(" filter %d ", i));
    const wxArrayString& memory = control->GetFilterMemory();
    ASSERT_EQ(memory.size(), 20u);
    EXPECT_EQ(memory.front(), "filter 21");
    EXPECT_EQ(memory.back(), "filter 2") << "the oldest went";
    EXPECT_EQ(control->GetPopup()->GetItemCount(), 20);
    EXPECT_EQ(control->GetPopup()->GetItemText(0), "filter 21");

    control->SaveFilter("filter 5");
    EXPECT_EQ(memory.size(), 20u);
    EXPECT_EQ(memory.front(), "filter 5") << "a stored filter only moves to the front";
    EXPECT_EQ(memory.Index("filter 5", true, true), 0) << "once";
    EXPECT_EQ(control->GetPopup()->GetItemText(0), "filter 5");
    control->SaveFilter("   ");
    EXPECT_EQ(memory.front(), "filter 5") << "blanks are never stored";
    const wxArrayString& words = control->GetWordList();
    EXPECT_EQ(words.Index("filter 5"), words.Index("filter 5", true, true))
        << "a filter joins the word list once";
}

TEST_F(FilterComboCtrlTest, AltEnterSelectsEveryMatchOnceShiftEnterHandsOverTheText)
{
    bxFilterComboCtrl* control = Make();
    RecordingPanel* panel = host.Panel();
    TypeAndWait(control, "type=dimmer");

    const int before = panel->Changes();
    FilterControlHost::Press(WXK_RETURN, wxMOD_ALT);
    ASSERT_TRUE(RunLoopUntil([&] { return panel->Changes() > before; }));
    EXPECT_EQ(panel->events.back().object, control->GetTextCtrl());
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Spotty Dimmer", "Spare"}));
    EXPECT_TRUE(dimmer.m_Selected && spare.m_Selected);
    EXPECT_FALSE(spot1.m_Selected);
    dimmer.Select(false, false, 0);
    control->GetFilteredPool();
    EXPECT_FALSE(dimmer.m_Selected) << "selects once";
    EXPECT_TRUE(control->GetFilterMemory().empty()) << "Alt+Enter stores nothing";

    FilterControlHost::Press(WXK_LEFT);
    FilterControlHost::Press(WXK_LEFT);
    FilterControlHost::Press(WXK_RETURN, wxMOD_SHIFT);
    ASSERT_TRUE(RunLoopUntil([&] { return panel->Count(bxEVT_FILTER_STRING) == 1; }));
    EXPECT_EQ(panel->events.back().text, "type=dimm") << "the text before the caret";
    EXPECT_EQ(panel->events.back().object, panel);
}

TEST_F(FilterComboCtrlTest, WithoutCompletionTheFilterIsTheTextBeforeTheCaret)
{
    bxFilterComboCtrl* control = Make(wxString(), false);
    control->AddWord("Spot 1");
    TypeAndWait(control, "spot");
    EXPECT_EQ(control->GetTextCtrl()->GetValue(), "spot") << "no completion";
    FilterControlHost::Press(WXK_HOME);
    TypeAndWait(control, "w");
    EXPECT_EQ(control->GetTypedValue(), "w");
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Wash"}));
}

TEST_F(FilterComboCtrlTest, RefreshReportsEvenWhenTheTextIsUnchanged)
{
    bxFilterComboCtrl* control = Make(wxString(), true, true);
    ASSERT_NE(control->GetRefreshButton(), nullptr);
    for (int clicks = 1; clicks <= 2; ++clicks)
    {
        FilterControlHost::ClickAt(FilterControlHost::Centre(control->GetRefreshButton()));
        ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() == clicks; }));
        EXPECT_EQ(host.Panel()->events.back().id, 77);
        EXPECT_EQ(host.Panel()->events.back().object, control);
    }
    EXPECT_EQ(Make()->GetRefreshButton(), nullptr) << "only on request";
}

struct FixedCase
{
    const char* typed;
    std::vector<wxString> expected;
};

class FixedFilterTest : public FilterComboCtrlTest, public ::testing::WithParamInterface<FixedCase>
{
};

TEST_P(FixedFilterTest, TheFixedFilterRestrictsWhateverIsTyped)
{
    bxFilterComboCtrl* control = Make("Type==Dimmer", false);
    control->AutoComplete(GetParam().typed);
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), GetParam().expected) << GetParam().typed;
    bxObjectWithPropertiesPool mine;
    control->GetFilteredPool(&mine);
    EXPECT_EQ(NamesOf(&mine), GetParam().expected) << "into the caller's list";
}

INSTANTIATE_TEST_SUITE_P(
    Typed, FixedFilterTest,
    ::testing::Values(FixedCase{"", {"Spotty Dimmer", "Spare"}},
                      FixedCase{" spot ", {"Spotty Dimmer"}}, FixedCase{"wash", {}},
                      // A trailing backslash would escape the joining comma.
                      FixedCase{"wash+\\", {"Spotty Dimmer", "Spare"}},
                      FixedCase{"Name=Spot 1+\\", {"Spotty Dimmer", "Spare"}},
                      FixedCase{"name=spot+name=spare", {"Spotty Dimmer", "Spare"}}));

TEST_F(FilterComboCtrlTest, AliasesNameProperties)
{
    bxFilterComboCtrl* control = Make(wxString(), false);
    control->AddAlias("N", "Name");
    control->AddAlias("U", "Universe");
    EXPECT_EQ(Texts(control->GetWordList()), (Names{"name", "type", "N", "U"}))
        << "offered for completion even when the property had an alias";
    control->AutoComplete("U>3");
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Spotty Dimmer", "Spare"}));
    control->AutoComplete("NAME=spot 2");
    EXPECT_EQ(NamesOf(control->GetFilteredPool()), (Names{"Spot 2"})) << "ignoring case";
    control->AutoComplete("N=spot 2");
    EXPECT_TRUE(control->GetFilteredPool()->IsEmpty()) << "a property keeps its first alias";
    control->RemoveAlias("U", "Universe");
    control->AutoComplete("U>3");
    EXPECT_TRUE(control->GetFilteredPool()->IsEmpty());
    EXPECT_EQ(control->GetWordList().Last(), "U") << "the word list keeps it";
}

TEST_F(FilterComboCtrlTest, CompletionOptionsIgnoreCaseAndKeepTheListOrder)
{
    bxFilterComboCtrl* control = Make();
    for (const char* word : {"Spot", "wash", "SPARE", "Spot"})
        control->AddWord(word);
    EXPECT_EQ(Texts(control->GetAutoCorrectOptions("sP")), (Names{"Spot", "SPARE", "Spot"}));
    EXPECT_TRUE(control->GetAutoCorrectOptions("spotlight").empty());
    EXPECT_EQ(Texts(control->GetAutoCorrectOptions("n")), (Names{"name"}));
}
} // namespace
