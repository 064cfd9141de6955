// The floor of the wizard's start-up: the toolkit's application object and
// one frame of the wizard's size, shown, and nothing else. bench/wizard-
// startup times both to the moment the window is mapped.
#include <wx/app.h>
#include <wx/frame.h>

class StartupFloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Pilvo Setup", wxDefaultPosition, wxSize(600, 390));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(StartupFloorApp);
