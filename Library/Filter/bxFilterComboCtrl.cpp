/*
 * Lets the user type a filter text and tells the parent when to apply it; the parent then calls
 * GetFilteredPool, which runs the typed part and the fixed filter through bxFilterTypedAndFixed.
 * Each edit restarts a timer. Its tick, or Refresh, goes through TakeText, which sets
 * m_TypedLength before Report. m_TypedLength is the count of leading characters that are typed
 * rather than grey suggestion, and GetTypedValue and every filtering call read it. Stored filters
 * live in m_FilterMemory, newest first; BuildPopupList copies them into the popup, whose choice
 * comes back as wxEVT_COMBOBOX through the panel's own handler.
 */
#include "bxFilterComboCtrl.h"

#include "bxFilterTypedAndFixed.h"
#include "wxListViewComboPopup.h"

#include <wx/button.h>
#include <wx/combo.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// The panel owns the timer under ID_FILTER_TIMER, so its ticks reach OnTimer through the event
// table.
bxFilterComboCtrl::bxFilterComboCtrl(wxWindow* parent, int id, bxObjectWithPropertiesPool* pool,
                                     const wxString& fixedFilter, bool autoComplete,
                                     bool showRefreshButton)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_Timer(this, ID_FILTER_TIMER), m_Parent(parent), m_FixedFilter(fixedFilter),
      m_Filter(std::make_unique<bxFilter>(pool)), m_AutoComplete(autoComplete)
{
    // Only hosts the list of stored filters, which opens below the field; the
    // combo control itself is never shown and is in no sizer.
    m_Combo = new wxComboCtrl(this, wxID_ANY, wxEmptyString);
    m_Combo->Hide();

    // A single-line field: Enter reports itself, and the suggestion is
    // coloured by bxEntrySuggestion.
    m_TextCtrl = new wxTextCtrl(this, ID_FILTER_TEXT, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, wxTE_PROCESS_ENTER);
    m_TextCtrl->SetToolTip(autoComplete ? _("Type a filter such as Name=spot, Universe>3. Right "
                                            "arrow accepts the grey suggestion, Up and Down show "
                                            "others, Enter stores the filter.")
                                        : _("Type a filter such as Name=spot, Universe>3. Enter "
                                            "stores the filter."));
    // Made right after the field it wraps and before OnKeyDown is bound; the key and text handlers
    // use it without a null check.
    m_Suggestion = std::make_unique<bxEntrySuggestion>(m_TextCtrl);
    m_PopupButton = new wxButton(this, ID_FILTER_POPUP, _("v"), wxDefaultPosition, wxSize(28, -1),
                                 wxBU_EXACTFIT);
    m_PopupButton->SetToolTip(_("Stored filters"));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_TextCtrl, 1, wxEXPAND | wxALL, 0);
    row->Add(m_PopupButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 3);
    if (showRefreshButton)
    {
        m_RefreshButton = new wxButton(this, ID_FILTER_REFRESH, _("Refresh"));
        row->Add(m_RefreshButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 3);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND | wxALL, 0);
    SetSizer(column);

    m_Popup = new wxListViewComboPopup();
    // Choose sends wxEVT_COMBOBOX to this handler, and EVT_COMBOBOX(wxID_ANY) routes it to
    // OnComboChange.
    m_Popup->m_EventHandler = GetEventHandler();
    m_Combo->SetPopupControl(m_Popup);
    m_Popup->AppendColumn(wxEmptyString, wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);

    // Bound on the field itself, so OnKeyDown sees each key first and decides, by calling Skip or
    // not, whether the field still handles it.
    m_TextCtrl->Bind(wxEVT_KEY_DOWN, &bxFilterComboCtrl::OnKeyDown, this);
}

bxFilterComboCtrl::~bxFilterComboCtrl()
{
    m_TextCtrl->Unbind(wxEVT_KEY_DOWN, &bxFilterComboCtrl::OnKeyDown, this);
}

bxObjectWithPropertiesPool* bxFilterComboCtrl::GetFilteredPool()
{
    // Only the typed part, trimmed at both ends, is filtered: with "na" typed and "me" in grey,
    // objects are tested against "na".
    m_LastPool =
        bxFilterTypedAndFixed(*m_Filter, GetTypedValue().Trim(true).Trim(false), m_FixedFilter);
    // The flag is cleared before selecting, so only this one call selects.
    if (m_SelectAll)
    {
        m_SelectAll = false;
        for (bxObjectWithProperties* object : *m_LastPool)
            object->Select(true, true, 0);
    }
    return m_LastPool;
}

void bxFilterComboCtrl::GetFilteredPool(bxObjectWithPropertiesPool* pool)
{
    // A null pool returns before the flag is read, so a pending Alt+Enter selection waits for the
    // next call.
    if (!pool)
        return;
    bxFilterTypedAndFixed(*m_Filter, pool, GetTypedValue().Trim(true).Trim(false), m_FixedFilter);
    m_LastPool = pool;
    if (m_SelectAll)
    {
        m_SelectAll = false;
        for (bxObjectWithProperties* object : *pool)
            object->Select(true, true, 0);
    }
}

void bxFilterComboCtrl::AddAlias(const wxString& alias, const wxString& propertyName)
{
    m_Filter->AddAlias(alias, propertyName);
    m_WordList.Add(alias);
}

void bxFilterComboCtrl::RemoveAlias(const wxString& alias, const wxString& propertyName)
{
    m_Filter->RemoveAlias(alias, propertyName);
}

void bxFilterComboCtrl::AddWord(const wxString& word)
{
    m_WordList.Add(word);
}

void bxFilterComboCtrl::SaveFilter(const wxString& text)
{
    const wxString filter = wxString(text).Trim(true).Trim(false);
    if (filter.empty())
        return;
    // Matched with case, so "Name" and "name" are two entries; a stored one is only moved, so the
    // word list does not get it twice.
    if (m_FilterMemory.Index(filter, true) != wxNOT_FOUND)
    {
        PopToFront(filter);
        return;
    }
    m_WordList.Add(filter);
    m_FilterMemory.Insert(filter, 0);
    // Inserting at 0 makes 21 entries when 20 were stored, and index MEMORY_SIZE is then the
    // oldest, which is removed.
    if (m_FilterMemory.size() > MEMORY_SIZE)
        m_FilterMemory.RemoveAt(MEMORY_SIZE);
    BuildPopupList();
}

bool bxFilterComboCtrl::AutoComplete(const wxString& typed)
{
    if (typed.empty())
    {
        UpdateTextCtrl(wxString(), wxString(), 0);
        m_TypedLength = 0;
        return false;
    }
    const wxArrayString options = GetAutoCorrectOptions(typed);
    m_OptionCount = static_cast<int>(options.size());
    // The index set with Up and Down carries over between calls and falls back to the first option
    // when out of range: 3 options at index 2, then one more letter leaving 1 option, shows option
    // 0.
    if (m_OptionIndex >= m_OptionCount)
        m_OptionIndex = 0;
    // Typed "na" with the option "Name" sets 2 here and shows the grey suggestion "me".
    m_TypedLength = static_cast<long>(typed.length());
    if (options.empty())
    {
        UpdateTextCtrl(typed, wxString(), m_TypedLength);
        return false;
    }
    // The option's own case after the typed characters.
    UpdateTextCtrl(typed, options[m_OptionIndex].Mid(typed.length()), m_TypedLength);
    return true;
}

void bxFilterComboCtrl::UpdateTextCtrl(const wxString& typed, const wxString& suggestion,
                                       long caret)
{
    m_Suggestion->Show(typed, suggestion, caret);
}

void bxFilterComboCtrl::PopToFront(const wxString& text)
{
    const int at = m_FilterMemory.Index(text, true);
    if (at == wxNOT_FOUND)
        return;
    m_FilterMemory.RemoveAt(at);
    m_FilterMemory.Insert(text, 0);
    BuildPopupList();
}

void bxFilterComboCtrl::BuildPopupList()
{
    m_Popup->DeleteAllItems();
    for (const wxString& filter : m_FilterMemory)
        m_Popup->InsertItem(m_Popup->GetItemCount(), filter);
}

wxArrayString bxFilterComboCtrl::GetAutoCorrectOptions(const wxString& typed) const
{
    // Compared in place, character by character: no lower-cased copy of
    // every word for every completion.
    const wxString prefix = typed.Lower();
    wxArrayString options;
    for (const wxString& word : m_WordList)
    {
        // Shorter words are rejected first, which keeps word[i] in range. Typed "UN" gives the
        // prefix "un"; "Universe" matches because its first two characters, lower-cased, equal it.
        bool starts = word.length() >= prefix.length();
        for (size_t i = 0; starts && i < prefix.length(); ++i)
            starts = wxTolower(word[i]) == prefix[i];
        if (starts)
            options.Add(word);
    }
    return options;
}

wxString bxFilterComboCtrl::GetTypedValue() const
{
    return m_TextCtrl->GetValue().Left(m_TypedLength);
}

bool bxFilterComboCtrl::SetBackgroundColour(const wxColour& colour)
{
    m_PopupButton->SetForegroundColour(colour);
    return wxPanel::SetBackgroundColour(colour);
}

void bxFilterComboCtrl::OnFilterChange(wxCommandEvent&)
{
    // Only edits that bxEntrySuggestion counts as the user's restart the pause; other text events
    // are ignored.
    if (!m_Suggestion->IsUserEdit())
        return;
    m_Suggestion->TextEdited();
    // Starting a running timer restarts it, so the tick comes 300 ms after the last edit; OnTimer
    // stops it on that tick, so it fires once.
    m_Timer.Start(m_TimerInterval, wxTIMER_CONTINUOUS);
}

void bxFilterComboCtrl::OnTimer(wxTimerEvent&)
{
    m_Timer.Stop();
    // An edit undone within the pause, such as a letter typed and deleted, reports nothing.
    if (m_TextCtrl->GetValue() == m_LastText)
        return;
    // The keyboard stays where it is: a window the user went to during the
    // pause keeps it (and GTK would select the whole field on taking it).
    TakeText();
}

void bxFilterComboCtrl::OnRefresh(wxCommandEvent&)
{
    TakeText();
}

void bxFilterComboCtrl::TakeText()
{
    m_LastText = m_TextCtrl->GetValue();
    // Without completion the typed part ends at the caret: "Name=spot" with the caret after "Name"
    // is filtered as "Name".
    if (!m_AutoComplete)
        m_TypedLength = m_TextCtrl->GetInsertionPoint();
    else if (m_Suggestion->CaretAtSuggestion())
        AutoComplete(m_Suggestion->GetTypedText());
    else
    {
        // The user edits inside the text: complete nothing there, and take a
        // suggestion left at the end out of the text.
        m_Suggestion->Drop(m_TextCtrl->GetInsertionPoint());
        m_TypedLength = static_cast<long>(m_TextCtrl->GetValue().length());
    }
    // The control's own id and the control itself as object tell these reports apart from the id
    // -1 reports of keys and list choices.
    Report(GetId(), this);
}

void bxFilterComboCtrl::Report(int id, wxObject* object)
{
    wxCommandEvent event(bxEVT_FILTER_CHANGED, id);
    event.SetEventObject(object);
    // Processed at once, so the parent's handler and any GetFilteredPool it calls run before
    // Report returns; every caller sets m_TypedLength first.
    m_Parent->GetEventHandler()->ProcessEvent(event);
}

void bxFilterComboCtrl::OnEnter(wxCommandEvent&)
{
    // Stores only the typed part; SaveFilter trims it. Enter stores but does not report.
    SaveFilter(GetTypedValue());
}

void bxFilterComboCtrl::OnButton(wxCommandEvent&)
{
    // The hidden combo control lies over the field, so that its list opens
    // right below the field, as wide as the whole control.
    const int width = GetSize().GetWidth();
    m_Combo->SetSize(0, 0, width, m_TextCtrl->GetSize().GetHeight());
    // The column is 25 pixels narrower than the control: 300 wide gives 275.
    m_Popup->SetColumnWidth(0, width - 25);
    m_Combo->ShowPopup();
}

void bxFilterComboCtrl::OnComboChange(wxCommandEvent& event)
{
    const wxString chosen = event.GetString();
    if (chosen.empty())
        return;
    // The keyboard comes back from the "v" button to the field, to go on
    // typing after the chosen filter.
    m_TextCtrl->SetFocus();
    m_TypedLength = static_cast<long>(chosen.length());
    UpdateTextCtrl(chosen, wxString(), m_TypedLength);
    // Reorders memory and list while Choose is still running; Choose then finds the item again by
    // its text.
    PopToFront(chosen);
    Report(-1, this);
}

void bxFilterComboCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // These two are checked before whether a suggestion is shown, so they work with or without
    // one; the modifiers must be exactly Alt or exactly Shift.
    if (enter && event.GetModifiers() == wxMOD_ALT)
    {
        m_SelectAll = true;
        Report(-1, m_TextCtrl);
        return;
    }
    if (enter && event.GetModifiers() == wxMOD_SHIFT)
    {
        wxCommandEvent handOver(bxEVT_FILTER_STRING, -1);
        handOver.SetEventObject(m_Parent);
        // Only text before the caret, so with the caret at the suggestion the grey part is left
        // out.
        handOver.SetString(m_TextCtrl->GetValue().Left(m_TextCtrl->GetInsertionPoint()));
        m_Parent->GetEventHandler()->ProcessEvent(handOver);
        return;
    }
    // Without a suggestion, or with any modifier, the key keeps its normal meaning; plain Enter
    // then reaches OnEnter through wxTE_PROCESS_ENTER.
    if (!m_Suggestion->IsShown() || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    switch (key)
    {
    case WXK_RIGHT:
        AcceptSuggestion();
        event.Skip();
        return;
    case WXK_LEFT:
        // Not skipped, because the drop itself places the caret one character to the left.
        DropSuggestion(m_TextCtrl->GetInsertionPoint() - 1);
        return;
    case WXK_ESCAPE:
        DropSuggestion(m_TextCtrl->GetInsertionPoint());
        return;
    case WXK_UP:
        CycleOption(+1);
        return;
    case WXK_DOWN:
        CycleOption(-1);
        return;
    default:
        event.Skip();
    }
}

void bxFilterComboCtrl::AcceptSuggestion()
{
    m_Suggestion->Accept();
    m_TypedLength = static_cast<long>(m_TextCtrl->GetValue().length());
    m_TextCtrl->SetInsertionPointEnd();
    Report(-1, m_TextCtrl);
}

void bxFilterComboCtrl::DropSuggestion(long caret)
{
    m_Suggestion->Drop(caret);
    m_TypedLength = static_cast<long>(m_TextCtrl->GetValue().length());
    Report(-1, m_TextCtrl);
}

void bxFilterComboCtrl::CycleOption(int step)
{
    if (m_OptionCount == 0)
        return;
    // Adding the count keeps the left operand non-negative: with 3 options, index 0 and step -1
    // give (0 - 1 + 3) % 3 = 2, and index 2 with step +1 gives 0.
    m_OptionIndex = (m_OptionIndex + step + m_OptionCount) % m_OptionCount;
    m_Timer.Start(m_TimerInterval, wxTIMER_CONTINUOUS);
}

// The event table stays last: clang-format cannot follow its macros.
// clang-format off
wxBEGIN_EVENT_TABLE(bxFilterComboCtrl, wxPanel)
    EVT_TEXT(bxFilterComboCtrl::ID_FILTER_TEXT, bxFilterComboCtrl::OnFilterChange)
    EVT_TEXT_ENTER(bxFilterComboCtrl::ID_FILTER_TEXT, bxFilterComboCtrl::OnEnter)
    EVT_BUTTON(bxFilterComboCtrl::ID_FILTER_POPUP, bxFilterComboCtrl::OnButton)
    EVT_BUTTON(bxFilterComboCtrl::ID_FILTER_REFRESH, bxFilterComboCtrl::OnRefresh)
    EVT_COMBOBOX(wxID_ANY, bxFilterComboCtrl::OnComboChange)
    EVT_TIMER(bxFilterComboCtrl::ID_FILTER_TIMER, bxFilterComboCtrl::OnTimer)
wxEND_EVENT_TABLE()
