#pragma once

// What the tests of the filter entry controls share: a shown frame whose
// panel records the filter events the controls send, a pool of lamps to
// filter, and input as a person gives it: keys and clicks go through the X
// server (wxUIActionSimulator under Xvfb), and each helper runs the event
// loop, timers included, until the control has answered.
#include "Lamp.h"
#include "RunLoopUntil.h"
#include "bxFilter.h"

#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A filter event as the receiving window saw it.
struct FilterEvent
{
    wxEventType type;
    int id;
    wxObject* object;
    wxString text;
};

// The window that holds a control: records bxEVT_FILTER_CHANGED and
// bxEVT_FILTER_STRING, and runs onChanged inside the delivery, as a real
// receiver asks for GetFilteredPool there.
class RecordingPanel : public wxPanel
{
public:
    explicit RecordingPanel(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEventTypeTag<wxCommandEvent>(bxEVT_FILTER_CHANGED), &RecordingPanel::Record, this);
        Bind(wxEventTypeTag<wxCommandEvent>(bxEVT_FILTER_STRING), &RecordingPanel::Record, this);
    }

    int Count(wxEventType type) const
    {
        int count = 0;
        for (const FilterEvent& event : events)
            count += event.type == type;
        return count;
    }
    int Changes() const { return Count(bxEVT_FILTER_CHANGED); }

    std::vector<FilterEvent> events;
    std::function<void()> onChanged;

private:
    void Record(wxCommandEvent& event)
    {
        events.push_back(
            {event.GetEventType(), event.GetId(), event.GetEventObject(), event.GetString()});
        if (event.GetEventType() == bxEVT_FILTER_CHANGED && onChanged)
            onChanged();
    }
};

// Names of the objects of a list, in order.
inline std::vector<wxString> NamesOf(bxObjectWithPropertiesPool* list)
{
    std::vector<wxString> names;
    for (bxObjectWithProperties* object : *list)
        names.push_back(object->GetPropertyStringByName("Name"));
    return names;
}

inline std::vector<wxString> Texts(const wxArrayString& array)
{
    return std::vector<wxString>(array.begin(), array.end());
}

// The part of the entry's text that GTK draws in a colour of its own, and
// that colour: the suggestion. Empty when the whole text is drawn alike.
struct Colouring
{
    wxString text;
    wxColour colour;
};

inline Colouring ColouredPart(wxTextCtrl* entry)
{
    PangoAttrList* attributes = gtk_entry_get_attributes(GTK_ENTRY(entry->GetHandle()));
    if (!attributes)
        return {};
    Colouring found;
    PangoAttrIterator* it = pango_attr_list_get_iterator(attributes);
    do
    {
        auto* colour =
            reinterpret_cast<PangoAttrColor*>(pango_attr_iterator_get(it, PANGO_ATTR_FOREGROUND));
        if (!colour)
            continue;
        // Pango counts bytes of the UTF-8 text.
        const std::string bytes = entry->GetValue().utf8_string();
        const size_t start = std::min<size_t>(colour->attr.start_index, bytes.size());
        const size_t end = std::min<size_t>(colour->attr.end_index, bytes.size());
        found.text = wxString::FromUTF8(bytes.substr(start, end - start));
        found.colour =
            wxColour(colour->color.red >> 8, colour->color.green >> 8, colour->color.blue >> 8);
    } while (pango_attr_iterator_next(it));
    pango_attr_iterator_destroy(it);
    return found;
}

class FilterControlHost
{
public:
    // At the screen's corner: without a window manager the keyboard goes to
    // the window under the pointer.
    FilterControlHost()
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(500, 300));
        m_Panel = new RecordingPanel(m_Frame);
        m_Panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
    }
    ~FilterControlHost() { m_Frame->Destroy(); }
    FilterControlHost(const FilterControlHost&) = delete;
    FilterControlHost& operator=(const FilterControlHost&) = delete;

    RecordingPanel* Panel() const { return m_Panel; }

    // Puts the control at the top of the panel and waits until it is drawn.
    void Place(wxWindow* control)
    {
        m_Panel->GetSizer()->Add(control, 0, wxEXPAND | wxALL, 10);
        m_Frame->Layout();
        m_Panel->Layout();
        ASSERT_TRUE(RunLoopUntil([control] { return control->IsShownOnScreen(); }));
    }

    // Gives the field the keyboard with the pointer over it. A field that has
    // it keeps its caret (GTK selects all of a field that takes the focus).
    // The field of a combo control counts as the combo control.
    static void Focus(wxTextCtrl* field)
    {
        const wxRect area = field->GetScreenRect();
        wxUIActionSimulator().MouseMove(area.GetLeft() + 5, area.GetTop() + area.GetHeight() / 2);
        const auto focused = [field]
        {
            const wxWindow* focus = wxWindow::FindFocus();
            return focus == field ||
                   (focus && focus == field->GetParent() && wxDynamicCast(focus, wxComboCtrl));
        };
        if (!focused())
            field->SetFocus();
        ASSERT_TRUE(RunLoopUntil(focused)) << "focus did not reach the field";
    }

    // Types the text key by key into the focused field, waiting after each
    // key until the field shows a change.
    static void Type(wxTextCtrl* field, const wxString& text)
    {
        for (const wxUniChar key : text)
        {
            const wxString before = field->GetValue();
            wxUIActionSimulator().Text(wxString(key).utf8_str());
            ASSERT_TRUE(RunLoopUntil([&] { return field->GetValue() != before; }))
                << "typing " << wxString(key) << " changed nothing";
        }
    }

    // Presses a key (with modifiers) and lets the program handle it.
    static void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        Settle();
    }

    // Runs the event loop until the X server has delivered what was sent to
    // it and the program has handled it: a round trip through GTK.
    static void Settle()
    {
        wxYield();
        gdk_display_sync(gdk_display_get_default());
        wxYield();
    }

    // A click of the left button at a screen position.
    static void ClickAt(const wxPoint& where)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(where);
        mouse.MouseClick();
        Settle();
    }

    static wxPoint Centre(const wxWindow* window)
    {
        const wxRect area = window->GetScreenRect();
        return wxPoint(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + area.GetHeight() / 2);
    }

private:
    wxFrame* m_Frame = nullptr;
    RecordingPanel* m_Panel = nullptr;
};
