/*
 * Starts the wizard, loading translations before the frame is created so that its title and pages
 * appear translated.
 */
#include "dxPilvoSetupApp.h"

#include "dxPilvoSetup.h"
#include "dxTranslations.h"

#include <wx/intl.h>

bool dxPilvoSetupApp::OnInit()
{
    dxTranslations::Load();
    auto* frame = new dxPilvoSetup(nullptr, wxID_ANY, _("Pilvo Setup"));
    SetTopWindow(frame);
    frame->Show(true);
    return true;
}
