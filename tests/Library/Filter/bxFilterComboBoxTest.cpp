// The filter combo box with real input under Xvfb: keys and clicks go
// through the X server; every change is reported at once.
#include "AssertCapture.h"
#include "FilterControlHost.h"
#include "bxFilterComboBox.h"
#include "wxListViewComboBoxPopup.h"

#include <gtest/gtest.h>

namespace
{
using Names = std::vector<wxString>;

// Each test builds its own box over the same four lamps with Make, then drives it only through the
// X server. Results are read back from the box, its field and the recording panel.
class FilterComboBoxTest : public ::testing::Test
{
protected:
    // Pool order is spot1, spot2, wash, dimmer. Every filtered list below keeps it, so "Sp" gives
    // Spot 1, Spot 2, Spotty Dimmer, and Wash is the only lamp left out.
    FilterComboBoxTest()
    {
        for (Lamp* lamp : {&spot1, &spot2, &wash, &dimmer})
            list.Append(lamp);
    }

    bxFilterComboBox* Make(bool autoComplete = true, const wxString& fixed = wxString())
    {
        // The panel is both the parent and the receiver of the reports that Changes() counts. The
        // reports then carry id -1, not 55, as the first test checks.
        auto* box =
            new bxFilterComboBox(host.Panel(), 55, &list, fixed, host.Panel(), autoComplete);
        // The alias lets the tests write "name=..." in lower case. "Spot 1" is the box's only
        // completion word, so only a typed prefix of it, in its case, is completed.
        box->AddAlias("name", "Name");
        box->AddWord("Spot 1");
        host.Place(box);
        return box;
    }

    // Caret position, GTK colouring and focus all belong to this inner text control, not to the
    // box.
    wxTextCtrl* Field(bxFilterComboBox* box) const { return box->GetTextCtrl(); }

    // Types key by key; each key changes the text (though, completed, it may
    // show the same) and is reported once, before the next key is pressed.
    void TypeInto(bxFilterComboBox* box, const wxString& text)
    {
        // Focus is taken once; moving the pointer for each key would not change who has the
        // keyboard.
        FilterControlHost::Focus(Field(box));
        for (const wxUniChar key : text)
        {
            const int before = host.Panel()->Changes();
            // The loop waits on the report count, not the text. Typing "o" after "Sp" completed to
            // "Spot 1" still shows "Spot 1", so the host's Type would wait in vain.
            wxUIActionSimulator().Text(wxString(key).utf8_str());
            ASSERT_TRUE(RunLoopUntil([&] { return host.Panel()->Changes() > before; }))
                << "no report for " << wxString(key);
            // Settling before the check lets a late second report for the same key arrive and fail
            // the count.
            FilterControlHost::Settle();
            ASSERT_EQ(host.Panel()->Changes(), before + 1) << "one report for " << wxString(key);
        }
    }

    // Opens the drop-down list with a click on the box's arrow.
    void OpenList(bxFilterComboBox* box)
    {
        const wxRect area = box->GetScreenRect();
        // The point is the centre of a square of the box's height at its right end. For a box at x
        // 10, 300 wide and 30 tall, GetRight is 309, so x is 294.
        FilterControlHost::ClickAt(
            wxPoint(area.GetRight() - area.GetHeight() / 2, area.GetTop() + area.GetHeight() / 2));
        ASSERT_TRUE(RunLoopUntil([box] { return box->GetPopup()->IsShownOnScreen(); }));
    }

    // Declaration order matters: members are destroyed in reverse, so the host's frame, and the
    // box in it, go first. The list and the lamps it points at still exist then.
    Lamp spot1{"Spot 1", "Spot", 1}, spot2{"Spot 2", "Spot", 2}, wash{"Wash", "Wash", 3},
        dimmer{"Spotty Dimmer", "Dimmer", 4};
    bxObjectWithPropertiesPool list;
    FilterControlHost host;
};

TEST_F(FilterComboBoxTest, CompletesCaseSensitivelyAndReportsEveryKeyAtOnce)
{
    bxFilterComboBox* box = Make();
    TypeInto(box, "Sp");
    // The shown text is the completion, but the caret stays after the two typed characters, and
    // filtering uses only "Sp".
    EXPECT_EQ(box->GetValue(), "Spot 1");
    EXPECT_EQ(Field(box)->GetInsertionPoint(), 2);
    EXPECT_EQ(box->GetTypedValue(), "Sp") << "the completion's own edit is no typed text";
    const Colouring grey = ColouredPart(Field(box));
    EXPECT_EQ(grey.text, "ot 1");
    EXPECT_EQ(grey.colour, *wxLIGHT_GREY);
    const FilterEvent& report = host.Panel()->events.back();
    EXPECT_EQ(report.id, -1);
    EXPECT_EQ(report.object, box);
    EXPECT_EQ(NamesOf(box->GetFilteredPool()), (Names{"Spot 1", "Spot 2", "Spotty Dimmer"}));

    // ChangeValue empties the field; TypeInto counts reports relative to the count before each
    // key.
    Field(box)->ChangeValue(wxString());
    TypeInto(box, "sp");
    EXPECT_EQ(box->GetValue(), "sp") << "case counts";
    EXPECT_FALSE(box->IsSuggestionShown());
}

TEST_F(FilterComboBoxTest, RightAcceptsLeftAndEscapeDropTheSuggestion)
{
    bxFilterComboBox* box = Make();
    RecordingPanel* panel = host.Panel();
    TypeInto(box, "Sp");
    int before = panel->Changes();
    // Left drops the grey part and moves the caret from 2 to 1. The report comes from the field,
    // not the box.
    FilterControlHost::Press(WXK_LEFT);
    ASSERT_TRUE(RunLoopUntil([&] { return panel->Changes() > before; }));
    EXPECT_EQ(panel->events.back().object, Field(box));
    EXPECT_EQ(box->GetValue(), "Sp");
    EXPECT_EQ(Field(box)->GetInsertionPoint(), 1);

    FilterControlHost::Press(WXK_END);
    TypeInto(box, "o");
    ASSERT_EQ(box->GetValue(), "Spot 1");
    before = panel->Changes();
    FilterControlHost::Press(WXK_ESCAPE);
    ASSERT_TRUE(RunLoopUntil([&] { return panel->Changes() > before; }));
    EXPECT_EQ(box->GetValue(), "Spo");
    EXPECT_EQ(Field(box)->GetInsertionPoint(), 3);

    // With the caret at 3, Back leaves "Sp", which completes to "Spot 1" once more.
    FilterControlHost::Press(WXK_BACK);
    ASSERT_TRUE(RunLoopUntil([&] { return box->GetValue() == "Spot 1"; }))
        << "completed again after the change, not " << box->GetValue();
    before = panel->Changes();
    // Right makes the suggestion typed text: caret 6, no colouring, and a filter matching only
    // "Spot 1".
    FilterControlHost::Press(WXK_RIGHT);
    ASSERT_TRUE(RunLoopUntil([&] { return panel->Changes() > before; }));
    EXPECT_EQ(panel->Changes(), before + 1) << "accepting raises no second report";
    EXPECT_EQ(panel->events.back().object, Field(box));
    EXPECT_EQ(box->GetTypedValue(), "Spot 1");
    EXPECT_EQ(Field(box)->GetInsertionPoint(), 6);
    EXPECT_TRUE(ColouredPart(Field(box)).text.empty());
    EXPECT_EQ(NamesOf(box->GetFilteredPool()), (Names{"Spot 1"}));
}

TEST_F(FilterComboBoxTest, EditingInsideTheTextNeverDeletesWhatFollowsTheCaret)
{
    bxFilterComboBox* box = Make();
    box->AddWord("Name=Spot 2");
    // With the caret moved home, "Name" goes in front, and nothing is completed because the caret
    // is not at the end.
    TypeInto(box, "=Spot");
    FilterControlHost::Press(WXK_HOME);
    TypeInto(box, "Name");
    EXPECT_EQ(box->GetValue(), "Name=Spot");
    EXPECT_EQ(box->GetTypedValue(), "Name=Spot");

    FilterControlHost::Press(WXK_END);
    TypeInto(box, " ");
    ASSERT_EQ(box->GetValue(), "Name=Spot 2") << "completed at the end";
    FilterControlHost::Press(WXK_HOME);
    // Typing at the start removes only the grey "2"; the typed space after "Spot" stays.
    TypeInto(box, "x");
    EXPECT_EQ(box->GetValue(), "xName=Spot ") << "only the suggestion went";
    EXPECT_EQ(box->GetTypedValue(), "xName=Spot ");
}

TEST_F(FilterComboBoxTest, WithoutCompletionRightIsAnOrdinaryKey)
{
    bxFilterComboBox* box = Make(false);
    TypeInto(box, "Sp");
    EXPECT_EQ(box->GetValue(), "Sp");
    const int before = host.Panel()->Changes();
    FilterControlHost::Press(WXK_LEFT);
    // Left then Right only moves the caret back to 2, so no report is sent.
    FilterControlHost::Press(WXK_RIGHT);
    EXPECT_EQ(host.Panel()->Changes(), before);
    EXPECT_EQ(box->GetTypedValue(), "Sp");
}

TEST_F(FilterComboBoxTest, EnterStoresTheTypedTextTenAtMostEachOnce)
{
    bxFilterComboBox* box = Make();
    TypeInto(box, "Sp");
    FilterControlHost::Press(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return box->GetFilterMemory().size() == 1; }));
    EXPECT_EQ(box->GetFilterMemory()[0], "Sp") << "never the suggestion";

    // Newest first: " c " is trimmed to "c", which then matches the second "c", and the blank
    // texts are dropped.
    for (const char* filter : {"b", " c ", "c", "  ", ""})
        box->AddToFilterMemory(filter);
    EXPECT_EQ(Texts(box->GetFilterMemory()), (Names{"c", "b", "Sp"}))
        << "trimmed; blanks, and a stored filter again, change nothing";
    // The expected heights, 80 for three items and 220 for ten, grow by 20 for each added item.
    EXPECT_EQ(box->GetPopupPreferredHeight(), 80);
    EXPECT_EQ(box->GetPopup()->GetItemText(0), "c");

    for (int i = 1; i <= 7; ++i)
        box->AddToFilterMemory(wxString::Format("f%d", i));
    ASSERT_EQ(box->GetFilterMemory().size(), 10u);
    EXPECT_EQ(box->GetFilterMemory().back(), "Sp") << "ten fit";
    // The eleventh filter pushes out "Sp", the oldest, leaving "b" last.
    box->AddToFilterMemory("f8");
    EXPECT_EQ(box->GetFilterMemory().size(), 10u);
    EXPECT_EQ(box->GetFilterMemory().front(), "f8");
    EXPECT_EQ(box->GetFilterMemory().back(), "b") << "the oldest went";
    EXPECT_EQ(box->GetPopupPreferredHeight(), 220);
    EXPECT_EQ(box->GetPopup()->GetItemCount(), 10);
    EXPECT_EQ(box->GetPopup()->GetItemText(9), "b");
}

TEST_F(FilterComboBoxTest, AClickOnAStoredFilterTakesItAndMovesItToTheFront)
{
    bxFilterComboBox* box = Make();
    // Stored newest first, so item 1 is "name=spot 2".
    for (const char* filter : {"name=wash", "name=spot 2", "name=dimmer"})
        box->AddToFilterMemory(filter);
    OpenList(box);
    wxListViewComboBoxPopup* popup = box->GetPopup();
    wxRect item;
    ASSERT_TRUE(popup->GetItemRect(1, item));
    const int before = host.Panel()->Changes();
    // The item's client rectangle is converted to screen coordinates, 10 by 3 pixels inside its
    // top left.
    FilterControlHost::ClickAt(popup->ClientToScreen(item.GetPosition() + wxPoint(10, 3)));
    ASSERT_TRUE(RunLoopUntil([&] { return !box->IsPopupShown(); }));
    EXPECT_EQ(host.Panel()->Changes(), before + 1);
    EXPECT_EQ(host.Panel()->events.back().object, box);
    EXPECT_EQ(box->GetValue(), "name=spot 2");
    EXPECT_EQ(NamesOf(box->GetFilteredPool()), (Names{"Spot 2"}));
    // The chosen filter moves to the front, and the other two keep their order.
    EXPECT_EQ(Texts(box->GetFilterMemory()), (Names{"name=spot 2", "name=dimmer", "name=wash"}));
    EXPECT_EQ(popup->GetItemText(0), "name=spot 2");
}

TEST_F(FilterComboBoxTest, TheListClosesWithoutAChoiceOnEscapeAndOnItsEmptyPart)
{
    bxFilterComboBox* box = Make();
    box->AddToFilterMemory("name=wash");
    TypeInto(box, "Spo");
    const int before = host.Panel()->Changes();

    OpenList(box);
    FilterControlHost::Press(WXK_ESCAPE);
    ASSERT_TRUE(RunLoopUntil([&] { return !box->IsPopupShown(); }));

    OpenList(box);
    const wxRect list = box->GetPopup()->GetScreenRect();
    AssertCapture asserts;
    // With one stored filter, a click just above the list's bottom edge lands below its only item.
    FilterControlHost::ClickAt(wxPoint(list.GetLeft() + 10, list.GetBottom() - 3));
    ASSERT_TRUE(RunLoopUntil([&] { return !box->IsPopupShown(); }));
    // The message, and with it front(), is only evaluated when the expectation fails, that is,
    // when there are messages.
    EXPECT_TRUE(asserts.Messages().empty()) << asserts.Messages().front();

    EXPECT_EQ(host.Panel()->Changes(), before);
    // Closing without a choice keeps the completed text "Spot 1" on screen and "Spo" as the typed
    // value.
    EXPECT_EQ(box->GetValue(), "Spot 1") << "the text as it was";
    EXPECT_EQ(box->GetTypedValue(), "Spo");
}

TEST_F(FilterComboBoxTest, TheFixedFilterRestrictsWhateverIsTyped)
{
    // Completion is off here, so the typed text reaches the filter exactly as typed. Whatever it
    // matches, only the two "Spot" lamps of the fixed filter remain.
    bxFilterComboBox* box = Make(false, "Type==Spot");
    TypeInto(box, "wash+\\");
    EXPECT_EQ(NamesOf(box->GetFilteredPool()), (Names{"Spot 1", "Spot 2"}));
}
} // namespace
