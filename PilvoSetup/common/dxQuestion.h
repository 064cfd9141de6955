#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// A question with two answers named by what they do ("Keep my settings",
// "Show the device's settings"), so that the user never has to map Yes and
// No onto a sentence. By default a modal message dialog; a test installs a
// handler that answers without blocking.
class dxQuestion
{
public:
    using Handler = std::function<bool(const wxString& text, const wxString& caption,
                                       const wxString& yes, const wxString& no)>;

    // True when the user chose `yes`; closing the dialog counts as `no`.
    static bool Ask(wxWindow* parent, const wxString& text, const wxString& caption,
                    const wxString& yes, const wxString& no);

    // Installs a handler (an empty one restores the dialog) and returns the
    // previous one.
    static Handler SetHandler(Handler handler);

private:
    static Handler& CurrentHandler();
};
