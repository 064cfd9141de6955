#pragma once

#include <wx/msgdlg.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

// The one way the library and the wizard show a message box. By default Show
// opens the toolkit's modal box; a test installs a handler instead and sees
// the text and caption that a user would have seen, without blocking.
class bxMessageBox
{
public:
    using Handler = std::function<int(const wxString& text, const wxString& caption, long style,
                                      wxWindow* parent)>;

    // Returns what the box returned (wxOK, wxYES, ...), or the handler's answer.
    static int Show(const wxString& text, const wxString& caption = wxMessageBoxCaptionStr,
                    long style = wxOK | wxCENTRE, wxWindow* parent = nullptr);

    // Installs a handler (an empty one restores the real box) and returns the
    // previous one, so that a test can put it back.
    static Handler SetHandler(Handler handler);

private:
    static Handler& CurrentHandler();
};
