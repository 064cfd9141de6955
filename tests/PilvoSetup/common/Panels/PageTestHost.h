#pragma once

// What a wizard page sees in the program, for the page tests: g_Pilvo over a
// simulated HID platform, and a shown 600 x 390 frame whose content panel is
// the page's parent. Input reaches the controls as a person gives it: keys
// and clicks go through the X server (wxUIActionSimulator under Xvfb), and
// each helper runs the event loop until the control has answered.
#include "SimulatedHidPlatform.h"
#include "dxBasePanel.h"
#include "dxColorScheme.h"
#include "dxDeviceSettings.h"
#include "dxPilvo.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <vector>

// Runs the event loop until done() holds or about two seconds passed;
// returns done().
inline bool RunLoopUntil(const std::function<bool()>& done)
{
    if (done())
        return true;
    wxEventLoop loop;
    wxTimer timer;
    int ticks = 400;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (done() || --ticks <= 0)
                       loop.Exit();
               });
    timer.Start(5);
    loop.Run();
    return done();
}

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

// Gives control the keyboard focus; a control losing it may answer first
// (a spin control reads its field then).
inline void Focus(wxWindow* control)
{
    control->SetFocus();
    ASSERT_TRUE(RunLoopUntil([control] { return wxWindow::FindFocus() == control; }))
        << "focus did not reach the control";
}

// Presses one key on the focused control and waits until it sent an event.
inline void PressKey(wxWindow* control, int key)
{
    ControlEvents events(control);
    wxUIActionSimulator().Char(key);
    ASSERT_TRUE(RunLoopUntil([&events] { return events.m_Count > 0; }))
        << "no event after key " << key;
}

// Types text into a text field or spin control, selecting the field's text
// first so that the first key replaces it; returns once every key was
// answered with a text event.
template <typename Control> void TypeInto(Control* control, const wxString& text)
{
    Focus(control);
    if (::testing::Test::HasFatalFailure())
        return;
    control->SetSelection(-1, -1);
    ControlEvents events(control);
    wxUIActionSimulator().Text(text.utf8_str());
    ASSERT_TRUE(RunLoopUntil([&] { return events.m_Count >= static_cast<int>(text.length()); }))
        << "not every key of \"" << text << "\" arrived";
}

// Selects the combo box's item with the arrow keys, each step a selection
// event as the user's.
inline void ChooseItem(wxComboBox* combo, int item)
{
    Focus(combo);
    while (combo->GetSelection() != item && !::testing::Test::HasFatalFailure())
        PressKey(combo, combo->GetSelection() < item ? WXK_DOWN : WXK_UP);
}

// Clicks the middle of the button with the mouse.
inline void ClickButton(wxButton* button)
{
    int clicks = 0;
    auto count = [&clicks](wxCommandEvent& event)
    {
        ++clicks;
        event.Skip();
    };
    button->Bind(wxEVT_BUTTON, count);
    wxUIActionSimulator mouse;
    const wxRect area = button->GetScreenRect();
    mouse.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + area.GetHeight() / 2);
    mouse.MouseClick();
    const bool clicked = RunLoopUntil([&clicks] { return clicks > 0; });
    button->Unbind(wxEVT_BUTTON, count);
    ASSERT_TRUE(clicked) << "the click did not reach " << button->GetLabel();
}

// The text of the static text just before control among its siblings: the
// label a person (and a screen reader, which follows this order) meets first.
inline wxString LabelBefore(const wxWindow* control)
{
    const wxWindowList& siblings = control->GetParent()->GetChildren();
    const wxWindow* previous = nullptr;
    for (const wxWindow* sibling : siblings)
    {
        if (sibling == control)
            break;
        previous = sibling;
    }
    const auto* label = wxDynamicCast(previous, wxStaticText);
    return label ? label->GetLabelText() : "(no label)";
}

// Whether the static text just before control is as wide as its text needs
// in its font: a narrower label cuts its text.
inline ::testing::AssertionResult LabelBeforeShowsWhole(const wxWindow* control)
{
    const wxWindowList& siblings = control->GetParent()->GetChildren();
    const auto item = siblings.Find(control);
    const auto* label = item && item->GetPrevious()
                            ? wxDynamicCast(item->GetPrevious()->GetData(), wxStaticText)
                            : nullptr;
    if (!label)
        return ::testing::AssertionFailure() << "no label before the control";
    const int width = label->GetSize().GetWidth();
    const int needed = label->GetTextExtent(label->GetLabelText()).GetWidth();
    if (width < needed)
        return ::testing::AssertionFailure() << "\"" << label->GetLabelText() << "\" is " << width
                                             << " pixels wide but needs " << needed;
    return ::testing::AssertionSuccess();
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

    // The pages go before g_Pilvo, as in the wizard's frame.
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

    // Shows the page as the frame does: UpdatePanel, then shown in the
    // content panel; returns once it is on the screen.
    void Show(dxBasePanel* page)
    {
        page->UpdatePanel();
        page->Show();
        m_Parent->GetSizer()->Add(page, 1, wxEXPAND);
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
