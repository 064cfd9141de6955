#pragma once

#include <wx/string.h>

class wxTextCtrl;

// The inline completion of a filter entry: the rest of a known word shown in
// light grey after the text the user typed, the caret between the two. The
// entry's text is typed text + suggestion; nothing in the entry marks which
// part is which, so this class keeps the suggestion and, after every edit of
// the user, checks that the text still ends with it.
//
// How the grey is shown. The entries are single-line GTK entries: they look
// and take Enter as every other field of the desktop. wxGTK colours ranges
// only in multi-line controls (a GtkTextView), so the suggestion is coloured
// with a Pango attribute list on the GtkEntry (gtk_entry_set_attributes),
// which GTK draws as part of the entry's own text. Only the suggestion gets a
// colour: the typed text keeps the theme's, which stays readable on a dark
// theme where forced black would not.
//
// The entry is not owned and must outlive this object. GUI thread only.
class bxEntrySuggestion
{
public:
    explicit bxEntrySuggestion(wxTextCtrl* entry);

    // Replaces the entry's text by typed + suggestion, without a text event,
    // and puts the caret at `caret`. An empty suggestion shows none.
    void Show(const wxString& typed, const wxString& suggestion, long caret);
    // Whether a text event comes from the user's edit: not from this class's
    // own changes (GTK raises some even where the toolkit promises none), and
    // the text differs from the one last seen, since a combo control also
    // raises one when it writes back the text it already shows.
    bool IsUserEdit() const;
    // To be called on every text event of a user's edit. When the text no longer ends with the
    // suggestion (the user typed into it, deleted or replaced it), what is
    // left of it is typed text; otherwise it is coloured at its new place.
    void TextEdited();
    // Takes the suggestion out of the text (no text event); the caret goes to
    // `caret`, at most to the end of the typed text. Typed text stays.
    void Drop(long caret);
    // The suggestion becomes typed text: the whole text in the normal colour.
    void Accept();

    bool IsShown() const { return !m_Suggestion.empty(); }
    const wxString& GetSuggestion() const { return m_Suggestion; }
    // The entry's text without the suggestion.
    wxString GetTypedText() const;
    // Whether the caret stands right before the suggestion (at the end of the
    // text when none is shown): only there may a completion replace what
    // follows the caret without deleting anything the user typed.
    bool CaretAtSuggestion() const;

private:
    void SetText(const wxString& text);
    void Colour();

    wxTextCtrl* m_Entry;
    wxString m_Suggestion;
    wxString m_SeenText;
    bool m_Updating = false;
};
