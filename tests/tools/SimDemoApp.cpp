// The application object of the pilvo-sim demonstration program.
#include "SimDemoFrame.h"

#include <wx/app.h>

class SimDemoApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new SimDemoFrame)->Show();
        return true;
    }
};

wxIMPLEMENT_APP(SimDemoApp);
