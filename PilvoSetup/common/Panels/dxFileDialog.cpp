/*
 * Routes every file request through one process-wide handler and falls back to the toolkit's modal
 * dialog when none is installed.
 */
#include "dxFileDialog.h"

#include <wx/filedlg.h>

#include <utility>

wxString dxFileDialog::Show(const Request& request)
{
    const Handler& handler = CurrentHandler();
    if (handler)
        return handler(request);
    // Destroyed on return, whatever the answer.
    wxFileDialog dialog(request.parent, request.message, request.defaultDir, request.defaultFile,
                        request.wildcard, request.style);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

dxFileDialog::Handler dxFileDialog::SetHandler(Handler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

dxFileDialog::Handler& dxFileDialog::CurrentHandler()
{
    // A function-local static exists from first use and is the one handler that Show and
    // SetHandler share.
    static Handler handler;
    return handler;
}
