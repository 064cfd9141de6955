#include "wxListViewComboPopup.h"

#include <algorithm>

wxListViewComboPopup::wxListViewComboPopup()
    : wxListViewComboPopup(Behaviour{wxBORDER_NONE, true, false})
{
}

wxListViewComboPopup::wxListViewComboPopup(const Behaviour& behaviour) : m_Behaviour(behaviour) {}

void wxListViewComboPopup::Init()
{
    m_SelectedItem = -1;
}

bool wxListViewComboPopup::Create(wxWindow* parent)
{
    return wxListView::Create(parent, 1, wxPoint(0, 0), wxDefaultSize,
                              wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | m_Behaviour.border);
}

wxString wxListViewComboPopup::GetStringValue() const
{
    if (m_SelectedItem >= 0 && m_SelectedItem < GetItemCount())
        return GetItemText(m_SelectedItem);
    return m_combo ? m_combo->GetValue() : wxString();
}

void wxListViewComboPopup::SetStringValue(const wxString& text)
{
    const long item = wxListView::FindItem(-1, text);
    if (item >= 0)
        Select(item);
}

void wxListViewComboPopup::OnPopup()
{
    // A list closed without a choice (Escape, a click elsewhere) must not
    // bring back the choice of an earlier opening.
    m_SelectedItem = -1;
}

wxSize wxListViewComboPopup::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight)
{
    wxRect row;
    const int rowHeight =
        GetItemCount() > 0 && GetItemRect(0, row) ? row.GetHeight() : GetCharHeight() + 8;
    // An empty list still opens, one row high.
    const int rows = std::max(GetItemCount(), 1);
    int height = std::max(prefHeight, rows * rowHeight + rowHeight / 2);
    if (maxHeight > 0)
        height = std::min(height, maxHeight);
    return wxSize(minWidth, height);
}

void wxListViewComboPopup::OnMouseMove(wxMouseEvent& event)
{
    if (m_Behaviour.highlightUnderPointer)
    {
        int flags = 0;
        const long item = HitTest(event.GetPosition(), flags);
        for (long i = 0; i < GetItemCount(); ++i)
            Select(i, i == item);
    }
    event.Skip();
}

void wxListViewComboPopup::OnMouseClick(wxMouseEvent& event)
{
    int flags = 0;
    Choose(HitTest(event.GetPosition(), flags));
}

void wxListViewComboPopup::OnLeftDown(wxMouseEvent& event)
{
    if (m_Behaviour.chooseOnRelease)
        event.Skip();
    else
        OnMouseClick(event);
}

void wxListViewComboPopup::OnLeftUp(wxMouseEvent& event)
{
    if (m_Behaviour.chooseOnRelease)
        OnMouseClick(event);
    else
        event.Skip();
}

void wxListViewComboPopup::OnCharHook(wxKeyEvent& event)
{
    // The open list has the keyboard; on GTK nothing else closes it on Escape.
    if (event.GetKeyCode() == WXK_ESCAPE)
        Choose(-1);
    else
        event.Skip();
}

void wxListViewComboPopup::OnItemActivated(wxListEvent& event)
{
    Choose(event.GetIndex());
}

void wxListViewComboPopup::Choose(long item)
{
    // A click below the last item hits none: the list closes, nothing chosen.
    if (item < 0 || item >= GetItemCount())
    {
        m_SelectedItem = -1;
        Dismiss();
        return;
    }
    const wxString text = GetItemText(item);
    m_SelectedItem = item;
    if (m_EventHandler)
    {
        wxCommandEvent chosen(wxEVT_COMBOBOX, -1);
        chosen.SetEventObject(this);
        chosen.SetString(text);
        m_EventHandler->ProcessEvent(chosen);
    }
    // The handler may have moved the item (a chosen filter goes to the front).
    m_SelectedItem = wxListView::FindItem(-1, text);
    Dismiss();
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(wxListViewComboPopup, wxListView)
    EVT_MOTION(wxListViewComboPopup::OnMouseMove)
    EVT_LEFT_DOWN(wxListViewComboPopup::OnLeftDown)
    EVT_LEFT_UP(wxListViewComboPopup::OnLeftUp)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, wxListViewComboPopup::OnItemActivated)
    EVT_CHAR_HOOK(wxListViewComboPopup::OnCharHook)
wxEND_EVENT_TABLE()
