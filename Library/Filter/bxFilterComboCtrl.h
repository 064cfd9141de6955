#pragma once

#include "bxEntrySuggestion.h"
#include "bxFilter.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class wxButton;
class wxComboCtrl;
class wxListViewComboPopup;
class wxTextCtrl;

// A filter entry for the objects of one pool: a text field taking a filter
// text (the grammar of bxFilter), a "v" button opening the last 20 filters
// stored with Enter, and on request a "Refresh" button.
//
// Reporting. A change of the text is reported once the text has rested for
// 300 ms (m_TimerInterval) and differs from the last one reported, so a list
// is not refiltered on every key: bxEVT_FILTER_CHANGED, id the control's,
// event object the control, processed at once by the parent's handler, which
// then asks GetFilteredPool for the objects that pass. A stored filter chosen
// from the list, the Refresh button and the keys below report at once.
//
// Completion. With auto-completion on, the rest of the first word of
// m_WordList (aliases and stored filters, and words given with AddWord) that
// starts with the typed text, ignoring case, is shown in light grey after it,
// the caret between the two. A completion is offered only with the caret at
// the end of the typed text: text after the caret is never replaced.
//
// Keys in the field:
//   Enter          stores the typed text in the memory (not the suggestion)
//   Alt+Enter      reports, and the next GetFilteredPool selects every match
//   Shift+Enter    bxEVT_FILTER_STRING to the parent with the text before the
//                  caret (event object the parent)
//   Right          accepts the suggestion as typed text and reports
//   Left, Escape   drop the suggestion (only it) and report; Left also moves
//                  the caret one character to the left
//   Up, Down       show the next / previous completion option
// Reports made by these keys have id -1 and the text field as event object.
//
// The fixed filter restricts every result as a pass of its own: nothing
// typed can widen it (bxFilterTypedAndFixed).
//
// Ownership: the pool given at construction is not owned and must outlive
// the control; the control owns its filter; its child windows are the
// toolkit's. The memory and the word list live as long as the control.
class bxFilterComboCtrl : public wxPanel
{
public:
    enum
    {
        ID_FILTER_TEXT = 6000,
        ID_FILTER_POPUP = 6001,
        ID_FILTER_REFRESH = 6002,
        ID_FILTER_TIMER = 6004,
    };
    static constexpr int MEMORY_SIZE = 20;

    bxFilterComboCtrl(wxWindow* parent, int id, bxObjectWithPropertiesPool* pool,
                      const wxString& fixedFilter, bool autoComplete, bool showRefreshButton);
    ~bxFilterComboCtrl() override;

    // The objects of the pool that pass the typed text and the fixed filter,
    // in pool order: the filter's own list, valid until the next call. After
    // Alt+Enter, every one of them is selected (Select(true, true, 0)), once.
    bxObjectWithPropertiesPool* GetFilteredPool();
    // The same, appended to the caller's list (not emptied first).
    void GetFilteredPool(bxObjectWithPropertiesPool* pool);

    // Lets `alias` stand for the property in the typed text, and offers it
    // for completion (also when the property already had an alias).
    void AddAlias(const wxString& alias, const wxString& propertyName);
    // Forgets the alias in the filter; it stays offered for completion.
    void RemoveAlias(const wxString& alias, const wxString& propertyName);
    // Offers one more word for completion (a fixture type, a name).
    void AddWord(const wxString& word);

    // Stores a filter in the memory (trimmed; an empty one never): one
    // already there moves to the front, a new one goes in front and the
    // oldest beyond 20 is dropped. A new filter is also offered for
    // completion.
    void SaveFilter(const wxString& text);
    // Shows the first completion option (m_OptionIndex) of `typed` after it;
    // true when there was one. An empty text empties the field.
    bool AutoComplete(const wxString& typed);
    // Puts typed + suggestion into the field (no text event), the caret at
    // `caret`, the suggestion in grey.
    void UpdateTextCtrl(const wxString& typed, const wxString& suggestion, long caret);
    // Moves a stored filter to the front; nothing when it is not stored.
    void PopToFront(const wxString& text);
    void BuildPopupList();
    // The words of m_WordList, in list order and own case, that start with
    // `typed` ignoring case.
    wxArrayString GetAutoCorrectOptions(const wxString& typed) const;
    // The typed part of the field's text, without the suggestion.
    wxString GetTypedValue() const;

    // The panel's background, and the "v" button's text colour.
    bool SetBackgroundColour(const wxColour& colour) override;

    wxTextCtrl* GetTextCtrl() const { return m_TextCtrl; }
    wxButton* GetPopupButton() const { return m_PopupButton; }
    wxButton* GetRefreshButton() const { return m_RefreshButton; }
    wxComboCtrl* GetComboCtrl() const { return m_Combo; }
    wxListViewComboPopup* GetPopup() const { return m_Popup; }
    const wxArrayString& GetFilterMemory() const { return m_FilterMemory; }
    const wxArrayString& GetWordList() const { return m_WordList; }
    bxFilter* GetFilter() const { return m_Filter.get(); }
    bool IsTimerRunning() const { return m_Timer.IsRunning(); }
    // Whether the next GetFilteredPool selects what passes (after Alt+Enter).
    bool IsSelectAllPending() const { return m_SelectAll; }

private:
    void OnFilterChange(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnComboChange(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // What a timer tick and the Refresh button share: take the text, complete
    // it, report.
    void TakeText();
    void Report(int id, wxObject* object);
    void AcceptSuggestion();
    void DropSuggestion(long caret);
    void CycleOption(int step);

    wxTimer m_Timer;
    wxString m_LastText;
    int m_TimerInterval = 300;
    wxListViewComboPopup* m_Popup = nullptr;
    wxComboCtrl* m_Combo = nullptr;
    wxTextCtrl* m_TextCtrl = nullptr;
    wxButton* m_PopupButton = nullptr;
    wxButton* m_RefreshButton = nullptr;
    wxWindow* m_Parent;
    wxString m_FixedFilter;
    std::unique_ptr<bxFilter> m_Filter;
    bxObjectWithPropertiesPool* m_LastPool = nullptr;
    bool m_AutoComplete;
    wxArrayString m_FilterMemory;
    wxArrayString m_WordList;
    long m_TypedLength = 0;
    std::unique_ptr<bxEntrySuggestion> m_Suggestion;
    int m_OptionIndex = 0;
    int m_OptionCount = 0;
    bool m_SelectAll = false;

    wxDECLARE_EVENT_TABLE();
};
