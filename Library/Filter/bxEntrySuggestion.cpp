/*
 * Keeps a light-grey completion after the typed text of a GTK entry, with the entry's text always
 * being typed text followed by m_Suggestion. Show and Drop rewrite the text through SetText, which
 * raises m_Updating around the write and records the written text in m_SeenText, so IsUserEdit
 * reports only the user's own changes. TextEdited must follow each user edit: it clears the
 * suggestion once the text stops ending with it. Typed text and the caret test both subtract the
 * suggestion's length from the end of the text, and Colour repaints after every change.
 */
#include "bxEntrySuggestion.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>

bxEntrySuggestion::bxEntrySuggestion(wxTextCtrl* entry) : m_Entry(entry) {}

void bxEntrySuggestion::Show(const wxString& typed, const wxString& suggestion, long caret)
{
    m_Suggestion = suggestion;
    SetText(typed + suggestion);
    m_Entry->SetInsertionPoint(caret);
}

bool bxEntrySuggestion::IsUserEdit() const
{
    return !m_Updating && m_Entry->GetValue() != m_SeenText;
}

void bxEntrySuggestion::TextEdited()
{
    m_SeenText = m_Entry->GetValue();
    if (m_Suggestion.empty())
        return;
    if (!m_Entry->GetValue().EndsWith(m_Suggestion))
        m_Suggestion.clear();
    Colour();
}

void bxEntrySuggestion::Drop(long caret)
{
    const wxString typed = GetTypedText();
    m_Suggestion.clear();
    SetText(typed);
    // Left at caret 0 asks for -1, which is clamped to 0; a caret inside the removed suggestion
    // lands at the end of the typed text.
    m_Entry->SetInsertionPoint(std::clamp(caret, 0L, static_cast<long>(typed.length())));
}

void bxEntrySuggestion::Accept()
{
    m_Suggestion.clear();
    Colour();
}

wxString bxEntrySuggestion::GetTypedText() const
{
    const wxString text = m_Entry->GetValue();
    // Assumes the text still ends with m_Suggestion: "Name" with suggestion "me" gives Left(4 -
    // 2), which is "Na".
    return text.Left(text.length() - m_Suggestion.length());
}

bool bxEntrySuggestion::CaretAtSuggestion() const
{
    const wxString text = m_Entry->GetValue();
    return static_cast<size_t>(m_Entry->GetInsertionPoint()) ==
           text.length() - m_Suggestion.length();
}

void bxEntrySuggestion::SetText(const wxString& text)
{
    m_Updating = true;
    m_Entry->ChangeValue(text);
    m_Updating = false;
    // Recorded after the write, so that any text event this write raises matches m_SeenText and
    // does not count as a user edit.
    m_SeenText = text;
    Colour();
}

void bxEntrySuggestion::Colour()
{
    GtkEntry* entry = GTK_ENTRY(m_Entry->GetHandle());
    if (m_Suggestion.empty())
    {
        gtk_entry_set_attributes(entry, nullptr);
        return;
    }
    // Pango counts in bytes of the UTF-8 text, not in characters.
    const wxString typed = GetTypedText();
    const wxColour grey = *wxLIGHT_GREY;
    PangoAttribute* colour =
        pango_attr_foreground_new(grey.Red() * 257, grey.Green() * 257, grey.Blue() * 257);
    colour->start_index = static_cast<guint>(typed.utf8_string().size());
    colour->end_index = PANGO_ATTR_INDEX_TO_TEXT_END;
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, colour);
    gtk_entry_set_attributes(entry, attributes);
    pango_attr_list_unref(attributes);
}
