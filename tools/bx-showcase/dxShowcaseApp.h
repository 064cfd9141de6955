#pragma once

#include <wx/app.h>

// The showcase's application: logs to standard error, loads the texts of the
// user's language, and opens the window, with the fixture list named on the
// command line when there is one.
class dxShowcaseApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(dxShowcaseApp);
