// The showcase's window with its real controls under Xvfb: what the list
// shows for the filters, the sorted view, the selection as filters change,
// and the rig kept when a file cannot be read.
#include "MessageBoxRecorder.h"
#include "RunLoopUntil.h"
#include "bxFilterComboBox.h"
#include "bxFilterComboCtrl.h"
#include "bxPropertyGrid.h"
#include "dxFixture.h"
#include "dxFixtureListView.h"
#include "dxShowcaseFrame.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace
{
using Names = std::vector<wxString>;

// Each case gets a new frame at the top-left corner, shown and filled with 20 generated fixtures;
// Destroy lets wxWidgets delete the top-level window once it is safe to do so.
class ShowcaseFrameTest : public ::testing::Test
{
protected:
    ShowcaseFrameTest()
    {
        frame = new dxShowcaseFrame("test");
        frame->SetPosition(wxPoint(0, 0));
        frame->Show();
        frame->Generate(20);
    }
    ~ShowcaseFrameTest() override { frame->Destroy(); }

    // The filter control takes `text` as if its pause had just ended.
    void FilterBy(const wxString& text)
    {
        bxFilterComboCtrl* control = frame->GetFilterCtrl();
        // ChangeValue sends no text event, so the control's pause is never started; the refresh
        // button event below then applies the text at once.
        control->GetTextCtrl()->ChangeValue(text);
        control->GetTextCtrl()->SetInsertionPointEnd();
        wxCommandEvent refresh(wxEVT_BUTTON, bxFilterComboCtrl::ID_FILTER_REFRESH);
        // ProcessEvent runs the handler synchronously, so the list is already filtered when
        // FilterBy returns.
        control->GetEventHandler()->ProcessEvent(refresh);
    }

    void Menu(int id, bool checked = false)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        // SetInt carries the check state the way a checkable menu item's event does.
        command.SetInt(checked);
        frame->ProcessWindowEvent(command);
    }

    // The rows come from the list itself, so they reflect both filters and the sort order as
    // shown.
    Names Rows() const
    {
        Names names;
        for (bxObjectWithProperties* row : frame->GetList()->GetRows())
            names.push_back(static_cast<dxFixture*>(row)->m_Name.GetValue());
        return names;
    }

    std::vector<bool> Selected() const
    {
        std::vector<bool> selected;
        for (bxObjectWithProperties* row : frame->GetList()->GetRows())
            selected.push_back(row->m_Selected);
        return selected;
    }

    dxShowcaseFrame* frame = nullptr;
};

TEST_F(ShowcaseFrameTest, TheListShowsWhatBothFiltersLetThroughInRigOrderOrSorted)
{
    ASSERT_EQ(frame->GetList()->GetItemCount(), 20);
    // The generated addresses are 1 to 20, so Address<8 keeps 7 fixtures, numbered 1 to 7.
    FilterBy("Address<8");
    const Names first = Rows();
    ASSERT_EQ(first.size(), 7u);
    EXPECT_TRUE(first.front().EndsWith(" 1") && first.back().EndsWith(" 7")) << "rig order";

    Menu(dxShowcaseFrame::ID_SORTED_VIEW, true);
    Names sorted = Rows();
    ASSERT_EQ(sorted.size(), 7u);
    for (size_t i = 1; i < sorted.size(); ++i)
    {
        const auto* before = static_cast<dxFixture*>(frame->GetList()->GetRows()[i - 1]);
        const auto* after = static_cast<dxFixture*>(frame->GetList()->GetRows()[i]);
        // The sorted view orders by type first and then by name within a type.
        EXPECT_TRUE(before->m_Type.GetValue() < after->m_Type.GetValue() ||
                    (before->m_Type.GetValue() == after->m_Type.GetValue() &&
                     before->m_Name.GetValue() < after->m_Name.GetValue()))
            << before->m_Name.GetValue() << " before " << after->m_Name.GetValue();
    }

    // The box narrows what the control let through, in the same order.
    frame->GetFilterBox()->GetTextCtrl()->SetValue("Address>3");
    // SetValue does send a text event, so the box applies its filter on its own schedule; the loop
    // waits until 4 of the 7 remain, those numbered 4 to 7.
    ASSERT_TRUE(RunLoopUntil([&] { return Rows().size() == 4u; })) << Rows().size();
    Names expected;
    for (const wxString& name : sorted)
    {
        // The expected rows rely on each generated fixture's trailing number matching its address.
        unsigned long number = 0;
        name.AfterLast(' ').ToULong(&number);
        if (number > 3)
            expected.push_back(name);
    }
    EXPECT_EQ(Rows(), expected);

    Menu(dxShowcaseFrame::ID_SORTED_VIEW, false);
    // Back in rig order, the first of fixtures 4 to 7 is 4.
    EXPECT_TRUE(Rows().front().EndsWith(" 4")) << "back in rig order";
}

TEST_F(ShowcaseFrameTest, AFixtureAFilterHidesIsNoLongerSelected)
{
    Menu(dxShowcaseFrame::ID_SELECT_ALL);
    // Select-all marks all 20 both in the objects' m_Selected and in the list control.
    EXPECT_EQ(Selected(), std::vector<bool>(20, true));
    EXPECT_EQ(frame->GetList()->GetSelectedItemCount(), 20);

    FilterBy("Address<4");
    // Address<4 shows fixtures 1 to 3, and they keep their selection.
    EXPECT_EQ(Selected(), std::vector<bool>(3, true)) << "the shown stay selected";
    EXPECT_EQ(frame->GetList()->GetSelectedItemCount(), 3);
    FilterBy("");
    // Clearing the filter shows all 20 again, but the 17 that were hidden stay deselected.
    EXPECT_EQ(frame->GetList()->GetSelectedItemCount(), 3) << "the hidden were deselected";
    int selected = 0;
    for (bxObjectWithProperties* fixture : *frame->GetRig().GetPool())
        selected += fixture->m_Selected;
    EXPECT_EQ(selected, 3);
}

TEST_F(ShowcaseFrameTest, AltEnterInTheFilterSelectsEveryFixtureItShows)
{
    wxTextCtrl* field = frame->GetFilterCtrl()->GetTextCtrl();
    // Addresses above 15 are 16 to 20, five fixtures.
    FilterBy("Address>15");
    const wxRect area = field->GetScreenRect();
    wxUIActionSimulator keys;
    // The pointer is moved over the field and the test waits for focus before the key is sent,
    // since simulated keys go to the focused window.
    keys.MouseMove(area.GetLeft() + 5, area.GetTop() + area.GetHeight() / 2);
    field->SetFocus();
    ASSERT_TRUE(RunLoopUntil([field] { return wxWindow::FindFocus() == field; }));
    keys.Char(WXK_RETURN, wxMOD_ALT);
    ASSERT_TRUE(RunLoopUntil([&] { return frame->GetList()->GetSelectedItemCount() == 5; }))
        << frame->GetList()->GetSelectedItemCount();
    EXPECT_EQ(Selected(), std::vector<bool>(5, true));
    // The property grid receives the same five fixtures that the list selected.
    EXPECT_EQ(frame->GetGrid()->m_ObjectList.GetCount(), 5u) << "all five in the grid";
}

TEST_F(ShowcaseFrameTest, AFileThatCannotBeReadLeavesTheRigAndSaysWhy)
{
    // The recorder collects each message box's text and caption in shown, in order.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(frame->LoadFrom("/nonexistent/rig.xml"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "\"/nonexistent/rig.xml\" cannot be opened.");
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    // A failed load keeps the 20 generated fixtures both in the rig and in the list.
    EXPECT_EQ(frame->GetRig().GetCount(), 20u);
    EXPECT_EQ(frame->GetList()->GetItemCount(), 20);

    EXPECT_FALSE(frame->SaveTo("/nonexistent/rig.xml", false));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "The fixture list could not be written to \"/nonexistent/rig.xml\".");
}
} // namespace
