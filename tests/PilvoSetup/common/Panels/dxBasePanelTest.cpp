/*
 * Checks that dxBasePanel is a plain tab-traversing panel named "panel" under its parent, known to
 * wx's class info but with no creation function, and that UpdatePanel changes neither its size nor
 * its children.
 */
#include "dxBasePanel.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(BasePanel, IsAPlainPanelWhoseUpdateChangesNothing)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
    auto* page = new dxBasePanel(frame);
    EXPECT_EQ(page->GetName(), "panel");
    EXPECT_EQ(page->GetParent(), frame);
    EXPECT_TRUE(page->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_TRUE(page->IsKindOf(wxClassInfo::FindClass("dxBasePanel")));
    EXPECT_EQ(wxCreateDynamicObject("dxBasePanel"), nullptr) << "no creation function";

    const wxSize before = page->GetSize();
    page->UpdatePanel();
    EXPECT_EQ(page->GetSize(), before);
    EXPECT_EQ(page->GetChildren().GetCount(), 0u);
    // Deleting the frame also destroys the page, its child window.
    delete frame;
}
