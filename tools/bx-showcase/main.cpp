// The showcase's entry: hands over to the toolkit, which creates
// dxShowcaseApp and runs the event loop. Kept apart from the application so
// that tests can link the showcase without a main.
#include "dxShowcaseApp.h"

wxIMPLEMENT_APP(dxShowcaseApp);
