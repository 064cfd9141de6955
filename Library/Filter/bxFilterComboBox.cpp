/*
 * Lets the user type a filter, shows a grey completion after the caret and reports each change to
 * an outside handler. Text events reach OnFilterChange, which ignores the suggestion's own writes,
 * then either completes from m_WordList or drops the suggestion. It also keeps m_TypedLength, the
 * number of leading characters that are typed text; GetTypedValue and GetFilteredPool read only
 * that prefix. Enter stores the typed text in m_FilterMemory and in the popup rows, which keep the
 * same order, and choosing a row moves it to the front of both.
 */
#include "bxFilterComboBox.h"

#include "bxFilterTypedAndFixed.h"
#include "wxListViewComboBoxPopup.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

bxFilterComboBox::bxFilterComboBox(wxWindow* parent, int id, bxObjectWithPropertiesPool* pool,
                                   const wxString& fixedFilter, wxEvtHandler* eventTarget,
                                   bool autoComplete)
    : wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER),
      m_EventTarget(eventTarget), m_Filter(std::make_unique<bxFilter>(pool)),
      m_FixedFilter(fixedFilter), m_AutoComplete(autoComplete)
{
    m_Popup = new wxListViewComboBoxPopup();
    m_Popup->m_EventHandler = GetEventHandler();
    SetPopupControl(m_Popup);
    m_Popup->AppendColumn(wxEmptyString, wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);

    m_Suggestion = std::make_unique<bxEntrySuggestion>(GetTextCtrl());
    SetToolTip(autoComplete ? _("Press right arrow to accept the auto complete suggestion, press "
                                "enter to store the filter")
                            : _("Press Enter to store the filter"));
    // With no filter stored yet, the list asks for one row's height.
    SetPopupMaxHeight(ROW_HEIGHT);
    // Bound on the text field itself, so that Left and Escape can be consumed before the field
    // moves the caret; the destructor unbinds it.
    GetTextCtrl()->Bind(wxEVT_KEY_DOWN, &bxFilterComboBox::OnKeyDown, this);
}

bxFilterComboBox::~bxFilterComboBox()
{
    GetTextCtrl()->Unbind(wxEVT_KEY_DOWN, &bxFilterComboBox::OnKeyDown, this);
}

bxObjectWithPropertiesPool* bxFilterComboBox::GetFilteredPool()
{
    // Blanks around the typed text are trimmed, so they never change the result.
    m_LastPool =
        bxFilterTypedAndFixed(*m_Filter, GetTypedValue().Trim(true).Trim(false), m_FixedFilter);
    return m_LastPool;
}

void bxFilterComboBox::AddAlias(const wxString& alias, const wxString& propertyName)
{
    m_Filter->AddAlias(alias, propertyName);
    m_WordList.Add(alias);
}

void bxFilterComboBox::RemoveAlias(const wxString& alias, const wxString& propertyName)
{
    m_Filter->RemoveAlias(alias, propertyName);
}

void bxFilterComboBox::AddWord(const wxString& word)
{
    m_WordList.Add(word);
}

bool bxFilterComboBox::AutoComplete(const wxString& typed)
{
    // Set first, because the shown text will be longer than `typed`: typed "Na" with the word
    // "Name" shows "Name" and keeps length 2.
    m_TypedLength = static_cast<long>(typed.length());
    if (typed.empty())
    {
        m_Suggestion->Show(wxString(), wxString(), 0);
        return false;
    }
    for (const wxString& word : m_WordList)
    {
        // The first word in list order wins, with case counted. A word equal to `typed` gives an
        // empty suggestion, which shows none, yet the result is still true.
        if (word.StartsWith(typed))
        {
            m_Suggestion->Show(typed, word.Mid(typed.length()), m_TypedLength);
            return true;
        }
    }
    m_Suggestion->Show(typed, wxString(), m_TypedLength);
    return false;
}

void bxFilterComboBox::PopToFront(const wxString& text)
{
    // The memory holds each filter only once, so at most one entry moves. Its popup row moves with
    // it, which keeps row i equal to m_FilterMemory[i].
    SetPopupMaxHeight(static_cast<int>(m_FilterMemory.size()) * ROW_HEIGHT + ROW_HEIGHT);
    for (size_t i = 0; i < m_FilterMemory.size(); ++i)
    {
        if (m_FilterMemory[i] != text)
            continue;
        m_FilterMemory.RemoveAt(i);
        m_FilterMemory.Insert(text, 0);
        m_Popup->DeleteItem(static_cast<long>(i));
        m_Popup->InsertItem(0, text);
    }
}

void bxFilterComboBox::AddToFilterMemory(const wxString& text)
{
    // Trimmed before the test, so that neither blanks nor a stored filter
    // with blanks around it are stored again.
    const wxString filter = wxString(text).Trim(true).Trim(false);
    if (filter.empty() || m_FilterMemory.Index(filter, true) != wxNOT_FOUND)
        return;
    m_FilterMemory.Insert(filter, 0);
    // Stored filters also become completion words. They stay words after they fall out of the
    // memory.
    m_WordList.Add(filter);
    m_Popup->InsertItem(0, filter);
    if (m_FilterMemory.size() > MEMORY_SIZE)
    {
        // With 11 entries, index 10 is the oldest one, in the memory and in the list alike.
        m_FilterMemory.RemoveAt(MEMORY_SIZE);
        m_Popup->DeleteItem(MEMORY_SIZE);
    }
    FitPopup();
}

void bxFilterComboBox::FitPopup()
{
    SetPopupMaxHeight(static_cast<int>(m_FilterMemory.size()) * ROW_HEIGHT + ROW_HEIGHT);
    // Makes the column as wide as the box, so stored filters are not cut short.
    m_Popup->SetColumnWidth(0, GetSize().GetWidth());
}

wxString bxFilterComboBox::GetTypedValue() const
{
    return GetValue().Left(m_TypedLength);
}

void bxFilterComboBox::OnFilterChange(wxCommandEvent&)
{
    // Skips events caused by the suggestion's own writes, and re-reports of text that has not
    // changed.
    if (!m_Suggestion->IsUserEdit())
        return;
    m_Suggestion->TextEdited();
    wxTextCtrl* entry = GetTextCtrl();
    if (!m_AutoComplete)
        m_TypedLength = entry->GetInsertionPoint();
    else if (m_Suggestion->CaretAtSuggestion())
        AutoComplete(m_Suggestion->GetTypedText());
    else
    {
        // The user edits inside the text: complete nothing there, and take a
        // suggestion left at the end out of the text.
        m_Suggestion->Drop(entry->GetInsertionPoint());
        // Drop leaves only typed text, so the whole text counts as typed.
        m_TypedLength = static_cast<long>(entry->GetValue().length());
    }
    Report(this);
}

void bxFilterComboBox::OnFilterEntered(wxCommandEvent&)
{
    AddToFilterMemory(GetTypedValue());
}

void bxFilterComboBox::OnComboChange(wxCommandEvent& event)
{
    const wxString chosen = event.GetString();
    if (chosen.empty())
        return;
    PopToFront(chosen);
    // A chosen filter replaces the whole text, with no suggestion after it.
    m_TypedLength = static_cast<long>(chosen.length());
    m_Suggestion->Show(chosen, wxString(), m_TypedLength);
    Report(this);
}

void bxFilterComboBox::OnKeyDown(wxKeyEvent& event)
{
    // Modified keys such as Shift+Enter, and every key while no suggestion is shown, go to the
    // field's normal handling.
    if (!m_Suggestion->IsShown() || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    wxTextCtrl* entry = GetTextCtrl();
    switch (event.GetKeyCode())
    {
    case WXK_RIGHT:
        m_Suggestion->Accept();
        m_TypedLength = static_cast<long>(entry->GetValue().length());
        entry->SetInsertionPointEnd();
        Report(entry);
        // The field still handles Right; the caret is already at the end, so it stays there.
        event.Skip();
        return;
    case WXK_LEFT:
    case WXK_ESCAPE:
    {
        const long caret = entry->GetInsertionPoint();
        // Left gives caret - 1, and Drop clamps it (0 becomes -1, then 0). The event is not
        // skipped, so the field does not move the caret a second time.
        m_Suggestion->Drop(event.GetKeyCode() == WXK_LEFT ? caret - 1 : caret);
        m_TypedLength = static_cast<long>(entry->GetValue().length());
        Report(entry);
        return;
    }
    default:
        event.Skip();
    }
}

void bxFilterComboBox::Report(wxObject* object)
{
    if (!m_EventTarget)
        return;
    wxCommandEvent event(bxEVT_FILTER_CHANGED, -1);
    event.SetEventObject(object);
    // Processed at once, so the target can ask GetFilteredPool for the new result before this
    // returns.
    m_EventTarget->ProcessEvent(event);
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(bxFilterComboBox, wxComboCtrl)
    EVT_TEXT(wxID_ANY, bxFilterComboBox::OnFilterChange)
    EVT_TEXT_ENTER(wxID_ANY, bxFilterComboBox::OnFilterEntered)
    EVT_COMBOBOX(wxID_ANY, bxFilterComboBox::OnComboChange)
wxEND_EVENT_TABLE()
