/*
 * Routes every message box through one replaceable handler kept in a function-local static,
 * falling back to the toolkit's modal box when none is installed.
 */
#include "bxMessageBox.h"

#include <utility>

int bxMessageBox::Show(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    const Handler& handler = CurrentHandler();
    if (handler)
        return handler(text, caption, style, parent);
    return wxMessageBox(text, caption, style, parent);
}

bxMessageBox::Handler bxMessageBox::SetHandler(Handler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

bxMessageBox::Handler& bxMessageBox::CurrentHandler()
{
    static Handler handler;
    return handler;
}
