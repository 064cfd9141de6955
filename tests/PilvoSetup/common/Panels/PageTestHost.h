#pragma once

// What a wizard page sees in the program, for the page tests: g_Pilvo over a
// simulated HID platform, and a shown 600 x 390 frame whose content panel is
// the page's parent. Input reaches the controls as a person gives it: keys,
// pastes and clicks go through the X server (wxUIActionSimulator under Xvfb),
// and each helper runs the event loop until the control has answered.
#include "RunLoopUntil.h"
#include "SimulatedHidPlatform.h"
#include "dxBasePanel.h"
#include "dxColorScheme.h"
#include "dxDeviceSettings.h"
#include "dxPilvo.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Counts the text and selection events a control sends, and lets them go on
// to the page.
class ControlEvents
{
public:
    explicit ControlEvents(wxWindow* control) : m_Control(control)
    {
        m_Control->Bind(wxEVT_TEXT, &ControlEvents::Count, this);
        m_Control->Bind(wxEVT_COMBOBOX, &ControlEvents::Count, this);
    }
    ~ControlEvents()
    {
        m_Control->Unbind(wxEVT_TEXT, &ControlEvents::Count, this);
        m_Control->Unbind(wxEVT_COMBOBOX, &ControlEvents::Count, this);
    }
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;

    int m_Count = 0;

private:
    void Count(wxCommandEvent& event)
    {
        ++m_Count;
        event.Skip();
    }

    wxWindow* m_Control;
};

// The page's control with that id, of the type the test works with; null
// (and a failure) when there is none.
template <typename Control> Control* FindControl(const wxWindow* page, int id)
{
    auto* control = dynamic_cast<Control*>(page->FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// Gives the control the keyboard focus with the pointer over it (left of a
// spin control's arrows): without a window manager the keys go to the window
// under the pointer. A control losing the focus may answer first (a spin
// control takes its text as its value then).
inline void Focus(wxWindow* control)
{
    const wxRect area = control->GetScreenRect();
    wxUIActionSimulator().MouseMove(area.GetLeft() + area.GetWidth() / 4,
                                    area.GetTop() + area.GetHeight() / 2);
    control->SetFocus();
    ASSERT_TRUE(RunLoopUntil([control] { return wxWindow::FindFocus() == control; }))
        << "focus did not reach the control";
}

// Presses one key on the focused control and waits until it sent an event
// (a spin control reports its new text before its new value).
inline void PressKey(wxWindow* control, int key)
{
    ControlEvents events(control);
    wxUIActionSimulator().Char(key);
    ASSERT_TRUE(RunLoopUntil([&events] { return events.m_Count > 0; }))
        << "no event after key " << key;
}

inline wxString FieldText(const wxTextCtrl* field)
{
    return field->GetValue();
}
inline wxString FieldText(const wxSpinCtrl* field)
{
    return field->GetTextValue();
}

// Empties a text field or spin control with the keyboard, then types text
// into it key by key, waiting for the field's text event after each (an
// emptied field raises one, each typed character one more, whatever the page
// then does with it). An empty text only empties the field.
template <typename Control> void TypeInto(Control* control, const wxString& text)
{
    Focus(control);
    if (::testing::Test::HasFatalFailure())
        return;
    if (!FieldText(control).empty())
    {
        control->SetSelection(-1, -1);
        PressKey(control, WXK_BACK);
    }
    if (::testing::Test::HasFatalFailure())
        return;
    for (const wxUniChar key : text)
    {
        ControlEvents events(control);
        wxUIActionSimulator().Text(wxString(key).utf8_str());
        ASSERT_TRUE(RunLoopUntil([&events] { return events.m_Count > 0; }))
            << "no text event after typing " << wxString(key);
    }
}

// Pastes text over the field's whole text from the clipboard with Ctrl+V:
// one change with all of it. A field that takes digits and signs only gets
// numbers of any length, or other text, this way.
template <typename Control> void PasteInto(Control* control, const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    Focus(control);
    if (::testing::Test::HasFatalFailure())
        return;
    control->SetSelection(-1, -1);
    ControlEvents events(control);
    wxUIActionSimulator().Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(RunLoopUntil([&events] { return events.m_Count > 0; }))
        << "nothing pasted of " << text;
}

// Selects the combo box's item with the arrow keys, each step a selection
// event as the user's.
inline void ChooseItem(wxComboBox* combo, int item)
{
    Focus(combo);
    while (combo->GetSelection() != item && !::testing::Test::HasFatalFailure())
        PressKey(combo, combo->GetSelection() < item ? WXK_DOWN : WXK_UP);
}

// Clicks the middle of the control with the mouse and waits until it sent
// the event of `answer` (a button's click, a check box's change).
inline void Click(wxWindow* control, const wxEventTypeTag<wxCommandEvent>& answer = wxEVT_BUTTON)
{
    int clicks = 0;
    auto count = [&clicks](wxCommandEvent& event)
    {
        ++clicks;
        event.Skip();
    };
    control->Bind(answer, count);
    wxUIActionSimulator mouse;
    const wxRect area = control->GetScreenRect();
    mouse.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + area.GetHeight() / 2);
    mouse.MouseClick();
    const bool clicked = RunLoopUntil([&clicks] { return clicks > 0; });
    control->Unbind(answer, count);
    ASSERT_TRUE(clicked) << "the click did not reach " << control->GetLabel();
}

// The static text just before control among its siblings: the label a
// person (and a screen reader, which follows this order) meets first.
inline const wxStaticText* LabelControlBefore(const wxWindow* control)
{
    const auto item = control->GetParent()->GetChildren().Find(control);
    if (!item || !item->GetPrevious())
        return nullptr;
    return wxDynamicCast(item->GetPrevious()->GetData(), wxStaticText);
}

inline wxString LabelBefore(const wxWindow* control)
{
    const wxStaticText* label = LabelControlBefore(control);
    return label ? label->GetLabelText() : "(no label)";
}

// Whether the label before control is as wide as its text needs in its font:
// a narrower label cuts its text.
inline ::testing::AssertionResult LabelBeforeShowsWhole(const wxWindow* control)
{
    const wxStaticText* label = LabelControlBefore(control);
    if (!label)
        return ::testing::AssertionFailure() << "no label before the control";
    const int width = label->GetSize().GetWidth();
    const int needed = label->GetTextExtent(label->GetLabelText()).GetWidth();
    if (width < needed)
        return ::testing::AssertionFailure() << "\"" << label->GetLabelText() << "\" is " << width
                                             << " pixels wide but needs " << needed;
    return ::testing::AssertionSuccess();
}

// What a page holds besides its input controls: its static texts in
// creation order, and its (last) button and picture.
struct PageChildren
{
    std::vector<wxString> texts;
    wxButton* button = nullptr;
    wxStaticBitmap* picture = nullptr;
};

inline PageChildren ChildrenOf(const wxWindow* page)
{
    PageChildren found;
    for (wxWindow* child : page->GetChildren())
    {
        if (const auto* text = dynamic_cast<wxStaticText*>(child))
            found.texts.push_back(text->GetLabel());
        else if (auto* button = dynamic_cast<wxButton*>(child))
            found.button = button;
        else if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child))
            found.picture = bitmap;
    }
    return found;
}

// Whether the shown image has the pixels of the XPM image, which must be of
// its size.
inline bool SamePixels(const wxImage& shown, const char** xpm)
{
    const wxImage expected(xpm);
    const size_t bytes = static_cast<size_t>(shown.GetWidth()) * shown.GetHeight() * 3;
    return expected.GetSize() == shown.GetSize() &&
           std::equal(shown.GetData(), shown.GetData() + bytes, expected.GetData());
}

inline std::vector<unsigned char> EncodedRecord(const dxDeviceSettings& settings)
{
    std::vector<unsigned char> bytes(dxDeviceSettings::SIZE);
    settings.Encode(bytes.data());
    return bytes;
}

class PageTestHost
{
public:
    static constexpr const char* NODE = "/dev/hidraw0";

    PageTestHost()
    {
        auto platform = std::make_unique<SimulatedHidPlatform>();
        m_Platform = platform.get();
        m_Previous = bxHidPlatform::Install(std::move(platform));
        g_Pilvo = new dxPilvo();

        // At the screen's corner: without a window manager the keyboard goes
        // to the window under the pointer.
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(600, 390));
        m_Parent = new wxPanel(m_Frame);
        m_Parent->SetBackgroundColour(dxColorScheme::GetBackgroundColor());
        m_Parent->SetForegroundColour(dxColorScheme::GetForegroundColor());
        m_Parent->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        m_Frame->Show();
    }

    // The pages go before g_Pilvo, whose properties they refer to, as in the
    // wizard's frame.
    ~PageTestHost()
    {
        delete m_Frame;
        delete g_Pilvo;
        g_Pilvo = nullptr;
        bxHidPlatform::Install(std::move(m_Previous));
    }

    PageTestHost(const PageTestHost&) = delete;
    PageTestHost& operator=(const PageTestHost&) = delete;

    wxPanel* GetParent() const { return m_Parent; }

    // Shows the page as the frame does: the page shown before is hidden and
    // taken out of the content panel's sizer, then UpdatePanel, and the page
    // shown in its place; returns once it is on the screen.
    void Show(dxBasePanel* page)
    {
        wxSizer* content = m_Parent->GetSizer();
        for (wxSizerItem* item : content->GetChildren())
            if (wxWindow* shown = item->GetWindow())
                shown->Hide();
        content->Clear(false);
        page->UpdatePanel();
        page->Show();
        content->Add(page, 1, wxEXPAND);
        m_Frame->Layout();
        m_Parent->Layout();
        wxUIActionSimulator().MouseMove(m_Frame->GetScreenRect().GetPosition() + wxPoint(5, 5));
        ASSERT_TRUE(RunLoopUntil([page] { return page->IsShownOnScreen(); }));
    }

    // Plugs in a device answering with record and lets g_Pilvo read it, as
    // two ticks of the frame's poll do.
    std::shared_ptr<SimulatedHidNode> Connect(const std::vector<unsigned char>& record)
    {
        SimulatedHidNode device;
        device.featureReport = record;
        g_Pilvo->OpenDevice();
        auto node = m_Platform->Plug(NODE, device);
        g_Pilvo->OpenDevice();
        EXPECT_EQ(g_Pilvo->m_Connected, 1);
        return node;
    }

    // Plugs in a device that cannot be opened, for the reason given.
    void PlugUnopenable(const wxString& reason)
    {
        SimulatedHidNode device;
        device.openFailure = reason;
        g_Pilvo->OpenDevice();
        m_Platform->Plug(NODE, device);
        g_Pilvo->OpenDevice();
    }

    // Unplugs the device and lets g_Pilvo see it gone.
    void Unplug()
    {
        m_Platform->Unplug(NODE);
        g_Pilvo->OpenDevice();
    }

    SimulatedHidPlatform* m_Platform = nullptr;

private:
    std::unique_ptr<bxHidPlatform> m_Previous;
    wxFrame* m_Frame = nullptr;
    wxPanel* m_Parent = nullptr;
};
