#pragma once

// What the property grid tests share: a lighting fixture with a property of
// every kind and of every flag the grid acts on, and a shown frame holding a
// real bxPropertyGrid whose 100 ms timer runs while a test runs the event
// loop.
#include "RunLoopUntil.h"
#include "UniverseTypes.h"
#include "bxBoolProperty.h"
#include "bxCategoryProperty.h"
#include "bxColorProperty.h"
#include "bxEnumProperty.h"
#include "bxFloatProperty.h"
#include "bxMultiIntProperty.h"
#include "bxObjectWithProperties.h"
#include "bxPropertyGrid.h"
#include "bxStringProperty.h"
#include "bxUIntProperty.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

inline wxArrayString PositionLabels()
{
    wxArrayString labels;
    labels.Add("X");
    labels.Add("Y");
    return labels;
}

// Property names: the category "General" or "Setup" followed by the label.
class Fixture : public bxObjectWithProperties
{
public:
    explicit Fixture(bxPropertyGrid* grid = nullptr, const wxString& name = "Spot")
        : bxObjectWithProperties(grid)
    {
        AddProperty(m_General.Init(this, "General"));
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, 0, name));
        AddProperty(m_Address.Init(this, "Address", wxPG_LABEL, 0, 1));
        m_Address.SetMinAndMax(1, 512);
        AddProperty(m_Enabled.Init(this, "Enabled", wxPG_LABEL, 0, true));
        AddProperty(m_Mode.Init(this, "Mode", m_Modes, wxPG_LABEL, 0, 0));
        AddProperty(m_Level.Init(this, "Level", wxPG_LABEL, 0, 0.5f));
        AddProperty(m_Position.Init(this, "Position", PositionLabels(), 0));
        AddProperty(m_Colour.Init(this, "Colour", wxPG_LABEL, 0, *wxWHITE));
        AddProperty(m_Setup.Init(this, "Setup"));
        AddProperty(m_Patch.Init(this, "Patch", wxPG_LABEL,
                                 bxPROPERTY_CONFIRM_CHANGE | bxPROPERTY_NOTIFY_CHANGE, "A1"));
        AddProperty(m_Serial.Init(this, "Serial", wxPG_LABEL, bxPROPERTY_READONLY, "0042"));
        AddProperty(m_Secret.Init(this, "Secret", wxPG_LABEL, bxPROPERTY_PASSWORD, "hunter2"));
        AddProperty(m_Note.Init(this, "Note", wxPG_LABEL, bxPROPERTY_HIDDEN, "internal"));
    }

    void PropertyChanged(const wxString& name) override
    {
        m_PropertyChanged.push_back(name);
        if (m_OnPropertyChanged)
            m_OnPropertyChanged(name);
    }

    wxPGChoices m_Modes = UniverseTypes();
    bxCategoryProperty m_General, m_Setup;
    bxStringProperty m_Name, m_Patch, m_Serial, m_Secret, m_Note;
    bxUIntProperty m_Address;
    bxBoolProperty m_Enabled;
    bxEnumProperty m_Mode;
    bxFloatProperty m_Level;
    bxMultiIntProperty m_Position;
    bxColorProperty m_Colour;

    std::vector<wxString> m_PropertyChanged;
    std::function<void(const wxString&)> m_OnPropertyChanged;
};

// A shown frame at the screen's corner (without a window manager the
// keyboard goes to the window under the pointer) with a grid filling it
// above a text field that can take the focus away from the grid.
class GridHost
{
public:
    GridHost()
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(520, 760));
        m_Grid = new bxPropertyGrid(m_Frame, wxID_ANY);
        m_Elsewhere = new wxTextCtrl(m_Frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Grid, 1, wxEXPAND);
        sizer->Add(m_Elsewhere, 0, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        m_Grid->Bind(wxEVT_TIMER,
                     [this](wxTimerEvent& event)
                     {
                         ++m_Ticks;
                         event.Skip();
                     });
        RunLoopUntil([this] { return m_Grid->IsShownOnScreen(); });
    }
    ~GridHost() { delete m_Frame; }
    GridHost(const GridHost&) = delete;
    GridHost& operator=(const GridHost&) = delete;

    bxPropertyGrid* Grid() const { return m_Grid; }
    wxFrame* Frame() const { return m_Frame; }
    wxTextCtrl* Elsewhere() const { return m_Elsewhere; }

    // Runs the loop until the grid's timer has rebuilt the rows.
    bool WaitForRebuild()
    {
        return RunLoopUntil([this] { return !m_Grid->m_RebuildNeeded; });
    }

    // Runs the loop for `count` more ticks of the grid's timer.
    bool WaitTicks(int count)
    {
        const int until = m_Ticks + count;
        return RunLoopUntil([this, until] { return m_Ticks >= until; });
    }

    wxPGProperty* Row(const wxString& name) const { return m_Grid->GetPropertyByName(name); }

    // Shows the objects as a selection does, and waits for the rows.
    template <typename... Objects> void Show(Objects*... objects)
    {
        (m_Grid->AddToPropertyGrid(objects), ...);
        EXPECT_TRUE(WaitForRebuild());
    }

private:
    wxFrame* m_Frame;
    bxPropertyGrid* m_Grid; // owned by the frame
    wxTextCtrl* m_Elsewhere;
    int m_Ticks = 0;
};
