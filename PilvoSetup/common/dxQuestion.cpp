/*
 * Asks a two-answer question through one process-wide handler slot, and shows a modal dialog while
 * that slot is empty.
 */
#include "dxQuestion.h"

#include <wx/msgdlg.h>

#include <utility>

bool dxQuestion::Ask(wxWindow* parent, const wxString& text, const wxString& caption,
                     const wxString& yes, const wxString& no)
{
    // An installed handler answers instead of the dialog, so nothing blocks.
    if (const Handler& handler = CurrentHandler())
        return handler(text, caption, yes, no);
    wxMessageDialog dialog(parent, text, caption, wxYES_NO | wxICON_QUESTION | wxCENTRE);
    dialog.SetYesNoLabels(yes, no);
    return dialog.ShowModal() == wxID_YES;
}

dxQuestion::Handler dxQuestion::SetHandler(Handler handler)
{
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

dxQuestion::Handler& dxQuestion::CurrentHandler()
{
    // A function-local static, so the slot exists before its first use from anywhere.
    static Handler handler;
    return handler;
}
