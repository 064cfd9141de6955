#include "dxShowcaseApp.h"

#include "dxShowcaseFrame.h"
#include "dxTranslations.h"

#include <wx/intl.h>
#include <wx/log.h>

bool dxShowcaseApp::OnInit()
{
    // Messages of the toolkit (a file that cannot be read, ...) go to
    // standard error rather than into dialogs of their own; the window tells
    // the user what failed.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    dxTranslations::Load();
    auto* frame = new dxShowcaseFrame(_("bx Showcase"));
    SetTopWindow(frame);
    frame->Show(true);
    if (argc > 1)
        frame->LoadFrom(argv[1]);
    return true;
}
