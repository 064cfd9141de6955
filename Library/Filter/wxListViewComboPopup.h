#pragma once

#include <wx/combo.h>
#include <wx/listctrl.h>

// The drop-down list of stored filters of a filter entry control: a list
// view (report mode, one column, no header, single selection) that is the
// popup of a wxComboCtrl. Choosing an item sends wxEVT_COMBOBOX, id -1, the
// item's text as string, to m_EventHandler, then closes the list.
//
// The pointer chooses: the item under it is highlighted while it moves, and a
// click on an item chooses it; a click on the empty part below the items only
// closes the list. The keyboard chooses too: the arrow keys move the
// highlight, Enter chooses, Escape closes (the combo control's own keys).
//
// GetStringValue is what the combo control writes into its text when the list
// closes: the chosen item, or, when the list closed without a choice, the
// text the combo control already shows, so that closing never clears it.
//
// The combo control owns the popup; m_EventHandler is not owned and must
// outlive it (the filter controls set their own handler, and the combo
// control is their child).
class wxListViewComboPopup : public wxListView, public wxComboPopup
{
public:
    wxListViewComboPopup();

    void Init() override;
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    wxString GetStringValue() const override;
    // Selects the item with that text; nothing when there is none.
    void SetStringValue(const wxString& text) override;
    void OnPopup() override;
    // As tall as its items need, at least `prefHeight`, at most `maxHeight`.
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

    void OnMouseMove(wxMouseEvent& event);
    void OnMouseClick(wxMouseEvent& event);

    // The item chosen last; -1 while nothing is chosen since the list opened.
    long m_SelectedItem = -1;
    wxEvtHandler* m_EventHandler = nullptr;

protected:
    // What the two filter controls' lists do differently.
    struct Behaviour
    {
        long border;
        bool highlightUnderPointer;
        bool chooseOnRelease; // the click chooses on the release of the button, not its press
    };
    explicit wxListViewComboPopup(const Behaviour& behaviour);

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void Choose(long item);

    Behaviour m_Behaviour;

    wxDECLARE_EVENT_TABLE();
};
