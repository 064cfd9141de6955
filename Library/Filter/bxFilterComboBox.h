#pragma once

#include "bxEntrySuggestion.h"
#include "bxFilter.h"

#include <wx/arrstr.h>
#include <wx/combo.h>

#include <memory>

class wxListViewComboBoxPopup;

// The compact filter entry: a combo control whose own field takes a filter
// text (the grammar of bxFilter) and whose drop-down list shows the last 10
// filters stored with Enter.
//
// Every change of the text is reported at once (no delay): bxEVT_FILTER_CHANGED,
// id -1, event object the box, processed by the event target given at
// construction, which then asks GetFilteredPool for the objects that pass.
// A stored filter chosen from the list is reported the same way.
//
// Completion. With auto-completion on, the rest of the first word of
// m_WordList (aliases, stored filters, words given with AddWord) that starts
// with the typed text, case counting, is shown in light grey after it, the
// caret between the two (bxEntrySuggestion). A completion is offered only
// with the caret at the end of the typed text, so editing inside the text
// never deletes what follows the caret.
//
// Keys while a suggestion is shown (reported with the text field as event
// object):
//   Right          accepts the suggestion as typed text
//   Left, Escape   drop the suggestion (only it); Left also moves the caret
//                  one character to the left
//   Enter          stores the typed text (not the suggestion)
//
// The fixed filter restricts every result as a pass of its own: nothing
// typed can widen it (bxFilterTypedAndFixed).
//
// Ownership: the pool and the event target are not owned and must outlive
// the box; the box owns its filter; the combo control owns the list.
class bxFilterComboBox : public wxComboCtrl
{
public:
    static constexpr int MEMORY_SIZE = 10;
    // The preferred height of the list per stored filter, and for its margins.
    static constexpr int ROW_HEIGHT = 20;

    bxFilterComboBox(wxWindow* parent, int id, bxObjectWithPropertiesPool* pool,
                     const wxString& fixedFilter, wxEvtHandler* eventTarget, bool autoComplete);
    ~bxFilterComboBox() override;

    // The objects of the pool that pass the typed text and the fixed filter,
    // in pool order: the filter's own list, valid until the next call.
    bxObjectWithPropertiesPool* GetFilteredPool();

    // Lets `alias` stand for the property in the typed text, and offers it
    // for completion.
    void AddAlias(const wxString& alias, const wxString& propertyName);
    // Forgets the alias in the filter only.
    void RemoveAlias(const wxString& alias, const wxString& propertyName);
    // Offers one more word for completion.
    void AddWord(const wxString& word);

    // Shows the rest of the first word that starts with `typed` after it;
    // true when a word was found. An empty text empties the field.
    bool AutoComplete(const wxString& typed);
    // Moves a stored filter to the front of the memory and the list.
    void PopToFront(const wxString& text);
    // Stores a filter, trimmed, in front of the memory and the list; an empty
    // one or one already stored changes nothing; beyond 10 the oldest goes.
    void AddToFilterMemory(const wxString& text);
    // The typed part of the text, without the suggestion.
    wxString GetTypedValue() const;

    const wxArrayString& GetFilterMemory() const { return m_FilterMemory; }
    const wxArrayString& GetWordList() const { return m_WordList; }
    wxListViewComboBoxPopup* GetPopup() const { return m_Popup; }
    bool IsSuggestionShown() const { return m_Suggestion->IsShown(); }
    // The height the list asks for when it opens.
    int GetPopupPreferredHeight() const { return m_heightPopup; }

private:
    void OnFilterChange(wxCommandEvent& event);
    void OnFilterEntered(wxCommandEvent& event);
    void OnComboChange(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    void Report(wxObject* object);
    void FitPopup();

    wxEvtHandler* m_EventTarget;
    std::unique_ptr<bxFilter> m_Filter;
    wxString m_FixedFilter;
    wxArrayString m_FilterMemory;
    wxArrayString m_WordList;
    bxObjectWithPropertiesPool* m_LastPool = nullptr;
    wxListViewComboBoxPopup* m_Popup = nullptr;
    bool m_AutoComplete;
    long m_TypedLength = 0;
    std::unique_ptr<bxEntrySuggestion> m_Suggestion;

    wxDECLARE_EVENT_TABLE();
};
