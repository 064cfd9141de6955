// The program's entry. --version and --help are answered here, before the
// toolkit's GUI starts, which needs a display; everything else hands over to
// the toolkit, which creates dxPilvoSetupApp, calls its OnInit and runs the
// event loop. Kept apart from the application class so that tests can link
// the wizard without a main.
#include "dxPilvoSetupApp.h"
#include "dxTranslations.h"

#include <wx/init.h>
#include <wx/intl.h>

#include <cstdio>
#include <cstring>

wxIMPLEMENT_APP_NO_MAIN(dxPilvoSetupApp);

int main(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index)
    {
        const char* argument = argv[index];
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-V") == 0)
        {
            std::printf("pilvo-setup %s\n", PILVO_VERSION);
            return 0;
        }
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
        {
            // The toolkit's base, without the GUI application (which would
            // need a display), is enough to look the text up in the user's
            // language.
            wxApp::SetInitializerFunction(nullptr);
            wxInitializer base(argc, argv);
            dxTranslations::Load();
            std::fputs(_("usage: pilvo-setup [--version | --help]\n"
                         "The setup wizard for Pilvo USB lighting-network interfaces. It takes no\n"
                         "other arguments; pilvo-cli does the same work from the command line.\n")
                           .utf8_str(),
                       stdout);
            return 0;
        }
    }
    return wxEntry(argc, argv);
}
