#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// The one way the pages ask the user for a file. By default Show runs the
// toolkit's modal file dialog; a test installs a handler instead, sees what
// the dialog would have been opened with, and answers for the user without
// blocking.
class dxFileDialog
{
public:
    // What the dialog is opened with, as wxFileDialog takes it.
    struct Request
    {
        wxWindow* parent = nullptr;
        wxString message;
        wxString defaultDir;
        wxString defaultFile;
        wxString wildcard;
        long style = 0;
    };

    // The full path the user chose, or the empty text when the dialog was
    // cancelled.
    using Handler = std::function<wxString(const Request& request)>;

    static wxString Show(const Request& request);

    // Installs a handler (an empty one restores the real dialog) and returns
    // the previous one, so that a test can put it back.
    static Handler SetHandler(Handler handler);

private:
    static Handler& CurrentHandler();
};
