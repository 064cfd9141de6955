#pragma once

#include <wx/app.h>

// The application: creates and shows the wizard frame.
class dxPilvoSetupApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(dxPilvoSetupApp);
