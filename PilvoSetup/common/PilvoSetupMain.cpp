// The program's entry: hands over to the toolkit, which creates
// dxPilvoSetupApp, calls its OnInit and runs the event loop. Kept apart from
// the application class so that tests can link the wizard without a main.
#include "dxPilvoSetupApp.h"

wxIMPLEMENT_APP(dxPilvoSetupApp);
