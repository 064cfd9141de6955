// The grid edited as a person edits it: clicks, keys and typed text go
// through the X server (wxUIActionSimulator under Xvfb) into the real
// wxPropertyGrid, its editors and, once, a real confirmation box.
#include "GridTestHost.h"
#include "MessageBoxRecorder.h"
#include "RealMessageBoxKey.h"
#include "bxUndoController.h"

#include <gtest/gtest.h>
#include <wx/odcombo.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
// Drives a GridHost that shows Fixture objects in a bxPropertyGrid. Rows are found by full name,
// such as "GeneralName", with a child row written after a dot, such as "GeneralPosition.X".
class PropertyGridInputTest : public ::testing::Test
{
protected:
    bxPropertyGrid* Grid() const { return host.Grid(); }

    // A point in the row on the screen: in its value cell `dx` pixels right
    // of the splitter, or (negative dx) that far from the row's left edge.
    wxPoint PointIn(const wxString& name, int dx = 12) const
    {
        // A missing row records a failure and returns the default point, so the test goes on to
        // its own failing check.
        wxPGProperty* row = host.Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return {};
        // The row rectangle is in virtual coordinates. CalcScrolledPosition turns it into client
        // coordinates and ClientToScreen into screen coordinates for the simulator. For example,
        // with the splitter at 150 the default dx of 12 gives x 162, inside the value cell, while
        // dx -8 gives the row's left edge plus 8.
        const wxRect rect = Grid()->GetPropertyRect(row, row);
        const wxPoint client = Grid()->CalcScrolledPosition(rect.GetPosition());
        const int x = dx >= 0 ? Grid()->GetSplitterPosition() + dx : client.x - dx;
        return Grid()->ClientToScreen(wxPoint(x, client.y + rect.GetHeight() / 2));
    }

    // Moves the pointer first so that the click lands on the point.
    void ClickAt(const wxPoint& point)
    {
        wxUIActionSimulator input;
        input.MouseMove(point);
        input.MouseClick();
    }

    // Clicks the row's value cell and waits until its editor has the focus.
    void OpenEditor(const wxString& name)
    {
        ClickAt(PointIn(name));
        // Input is delivered asynchronously, so the loop runs until the row is selected and its
        // editor holds the focus.
        ASSERT_TRUE(RunLoopUntil(
            [this, name]
            {
                wxWindow* editor = Grid()->GetEditorControl();
                return Grid()->GetSelection() == host.Row(name) && editor &&
                       wxWindow::FindFocus() == editor;
            }))
            << "no editor for " << name;
    }

    // Replaces the editor's text by typing, key by key.
    void TypeInto(const wxString& name, const wxString& text)
    {
        OpenEditor(name);
        // An ASSERT failure in OpenEditor returns only from OpenEditor, so this check is what
        // stops TypeInto from typing as well.
        if (HasFatalFailure())
            return;
        wxUIActionSimulator input;
        // Ctrl+A selects the existing text, so the typed text replaces it instead of being added
        // to it.
        input.Char('a', wxMOD_CONTROL);
        input.Text(text.utf8_str());
        auto* editor = wxDynamicCast(Grid()->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(editor, nullptr);
        // Waits until the editor shows exactly the typed text, since the keys arrive
        // asynchronously.
        ASSERT_TRUE(RunLoopUntil([editor, text] { return editor->GetValue() == text; }))
            << "the editor shows " << editor->GetValue();
    }

    void Press(int key) { wxUIActionSimulator().Char(key); }

    GridHost host;
    bxUndoController undo;
};

// Typing changes only the editor. Return commits the value to both shown objects and records a
// single undo entry for the pair.
TEST_F(PropertyGridInputTest, TypingAndEnterEditEveryObjectShown)
{
    Fixture spot, wash;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash);
    TypeInto("GeneralName", "Front wash");
    EXPECT_EQ(spot.m_Name.GetValue(), "Spot") << "nothing before the commit";
    Press(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return wash.m_Name.GetValue() == "Front wash"; }));
    EXPECT_EQ(spot.m_Name.GetValue(), "Front wash");
    EXPECT_EQ(undo.m_UndoList->GetCount(), 1u);
}

TEST_F(PropertyGridInputTest, LeavingTheCellCommitsWhatWasTyped)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    TypeInto("GeneralAddress", "300");
    // Clicking another window takes the focus away, and that commits the typed 300 to both
    // objects.
    ClickAt(host.Elsewhere()->GetScreenRect().GetPosition() + wxPoint(10, 5));
    ASSERT_TRUE(RunLoopUntil([&] { return spot.m_Address.GetValue() == 300u; }));
    EXPECT_EQ(wash.m_Address.GetValue(), 300u);
}

TEST_F(PropertyGridInputTest, TickLeavesTheCellAloneWhileTheUserTypes)
{
    Fixture spot;
    host.Show(&spot);
    TypeInto("GeneralName", "Half typ");
    spot.m_Level.SetValue(0.75f);
    // The rebuild is requested while the editor is open. It stays pending for three ticks without
    // touching the half-typed text, and it runs only after Return, after which the row shows the
    // new level.
    spot.Notify(bxEVT_OBJECT_CHANGED, nullptr, -1, ""); // asks for a rebuild
    ASSERT_TRUE(host.WaitTicks(3));
    EXPECT_TRUE(Grid()->m_RebuildNeeded) << "the rebuild waits";
    auto* editor = wxDynamicCast(Grid()->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "Half typ");

    wxUIActionSimulator().Text("ed");
    Press(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return spot.m_Name.GetValue() == "Half typed"; }));
    ASSERT_TRUE(host.WaitForRebuild()) << "and runs once the edit is done";
    EXPECT_EQ(host.Row("GeneralLevel")->GetValue().GetDouble(), 0.75);
}

TEST_F(PropertyGridInputTest, CheckBoxClickTogglesEveryObject)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    // Eight pixels right of the splitter is the check box. Each click toggles the value of both
    // objects.
    ClickAt(PointIn("GeneralEnabled", 8));
    ASSERT_TRUE(RunLoopUntil([&] { return !spot.m_Enabled.GetValue(); }));
    EXPECT_FALSE(wash.m_Enabled.GetValue());
    ClickAt(PointIn("GeneralEnabled", 8));
    ASSERT_TRUE(RunLoopUntil([&] { return spot.m_Enabled.GetValue(); }));
    EXPECT_TRUE(wash.m_Enabled.GetValue());
}

TEST_F(PropertyGridInputTest, ChoiceListSetsTheEnumerationOfEveryObject)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    OpenEditor("GeneralMode");
    auto* list = wxDynamicCast(Grid()->GetEditorControl(), wxOwnerDrawnComboBox);
    ASSERT_NE(list, nullptr);

    // Opened with the button at the editor's right, the item clicked.
    const wxRect editor = list->GetScreenRect();
    ClickAt(wxPoint(editor.GetRight() - 5, editor.GetTop() + editor.GetHeight() / 2));
    ASSERT_TRUE(RunLoopUntil([list] { return list->IsPopupShown(); }));
    const wxRect popup = list->GetPopupWindow()->GetScreenRect();
    const int itemHeight = popup.GetHeight() / static_cast<int>(list->GetCount());
    // Assumes the popup height is shared evenly among the items; the y offset of two items plus
    // half an item clicks the centre of item 2.
    ClickAt(wxPoint(popup.GetLeft() + 10, popup.GetTop() + itemHeight * 2 + itemHeight / 2));
    ASSERT_TRUE(RunLoopUntil([&] { return spot.m_Mode.GetValue() == 2; }));
    EXPECT_EQ(wash.m_Mode.m_Text, "Shownet");

    // And with the arrow keys on the closed list.
    Press(WXK_UP);
    ASSERT_TRUE(RunLoopUntil([&] { return wash.m_Mode.GetValue() == 1; }));
    EXPECT_EQ(spot.m_Mode.m_Text, "sACN");
}

TEST_F(PropertyGridInputTest, CompositeChildRowTakesASeriesOverTheObjects)
{
    Fixture spot, wash, beam;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash, &beam);
    spot.m_Position.SetValue(7, 1);
    // "10/5" on the X child row is a series starting at 10 with a step of 5 over the three
    // objects, giving 10, 15 and 20. Y stays as it was, and the X row shows as unspecified because
    // the objects now differ.
    TypeInto("GeneralPosition.X", "10/5");
    Press(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return beam.m_Position.GetValue(0) == 20; }));
    EXPECT_EQ(spot.m_Position.GetValue(0), 10);
    EXPECT_EQ(wash.m_Position.GetValue(0), 15);
    EXPECT_EQ(spot.m_Position.GetValue(1), 7) << "the other child stays";
    EXPECT_TRUE(host.Row("GeneralPosition.X")->IsValueUnspecified());

    // Undo restores beam's X to 0 and leaves spot's Y at 7, which was set directly and not through
    // the grid.
    undo.Undo();
    EXPECT_EQ(beam.m_Position.GetValue(0), 0);
    EXPECT_EQ(spot.m_Position.GetValue(1), 7);
}

TEST_F(PropertyGridInputTest, CategoryStateSetByClickingSurvivesARebuild)
{
    Fixture spot, wash;
    host.Show(&spot, &wash);
    // Collapsing through the expander is stored in every shown object's m_Expanded, so a forced
    // rebuild keeps the row collapsed.
    ClickAt(PointIn("Setup", -8)); // the expander at the row's left
    ASSERT_TRUE(RunLoopUntil([&] { return !spot.m_Setup.m_Expanded; }));
    EXPECT_FALSE(wash.m_Setup.m_Expanded);
    Grid()->m_RebuildNeeded = true;
    ASSERT_TRUE(host.WaitForRebuild());
    EXPECT_FALSE(host.Row("Setup")->IsExpanded());
}

TEST_F(PropertyGridInputTest, ReadOnlyRowTakesNoTyping)
{
    Fixture spot;
    host.Show(&spot);
    // The serial row is read-only: the typed keys and Return leave "0042" in place.
    ClickAt(PointIn("SetupSerial"));
    wxUIActionSimulator().Text("99");
    Press(WXK_RETURN);
    ASSERT_TRUE(host.WaitTicks(2));
    EXPECT_EQ(spot.m_Serial.GetValue(), "0042");
}

struct ConfirmCase
{
    const char* name;
    int answer;
    // The recorder answers with `answer` in place of the box, and `patch` is what both objects
    // hold afterwards.
    const char* patch; // what both objects hold afterwards
};

class ConfirmationAnswer : public PropertyGridInputTest,
                           public ::testing::WithParamInterface<ConfirmCase>
{
};

// A single box decides for both objects. OK applies "B7" with one undo entry, while Cancel keeps
// "A1" and records none. The row text shows the result either way.
TEST_P(ConfirmationAnswer, DecidesForEveryObjectAtOnce)
{
    Fixture spot, wash;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash);
    MessageBoxRecorder answer(GetParam().answer);
    TypeInto("SetupPatch", "B7");
    Press(WXK_RETURN);
    ASSERT_TRUE(RunLoopUntil([&] { return !answer.shown.empty(); }));
    ASSERT_TRUE(host.WaitTicks(1));
    EXPECT_EQ(answer.shown.size(), 1u);
    EXPECT_EQ(spot.m_Patch.GetValue(), GetParam().patch);
    EXPECT_EQ(wash.m_Patch.GetValue(), GetParam().patch);
    EXPECT_EQ(undo.m_UndoList->GetCount(), wxString(GetParam().patch) == "B7" ? 1u : 0u);
    EXPECT_EQ(host.Row("SetupPatch")->GetValueAsString(0), GetParam().patch);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationAnswer,
                         ::testing::Values(ConfirmCase{"Ok", wxOK, "B7"},
                                           ConfirmCase{"Cancel", wxCANCEL, "A1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real box: Escape closes it as Cancel, Return as OK.
struct RealBoxCase
{
    const char* name;
    int key;
    const char* patch;
};

class RealConfirmationBox : public PropertyGridInputTest,
                            public ::testing::WithParamInterface<RealBoxCase>
{
};

TEST_P(RealConfirmationBox, AnswersWithTheKeyPressed)
{
    Fixture spot, wash;
    Grid()->m_UndoController = &undo;
    host.Show(&spot, &wash);
    // A real box this time, closed by the key given for the case.
    RealMessageBoxKey box("Warning", GetParam().key);
    TypeInto("SetupPatch", "B7");
    Press(WXK_RETURN);
    // Waits with a limit of 20 until the box has been shown and the grid is no longer inside its
    // change, before the result is checked.
    ASSERT_TRUE(RunLoopUntil([&] { return box.m_Shown > 0 && !Grid()->m_Changing; }, 20));
    EXPECT_EQ(box.m_Shown, 1);
    EXPECT_EQ(spot.m_Patch.GetValue(), GetParam().patch);
    EXPECT_EQ(wash.m_Patch.GetValue(), GetParam().patch);
    EXPECT_EQ(undo.m_UndoList->GetCount(), wxString(GetParam().patch) == "B7" ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RealConfirmationBox,
                         ::testing::Values(RealBoxCase{"Escape", WXK_ESCAPE, "A1"},
                                           RealBoxCase{"Return", WXK_RETURN, "B7"}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
