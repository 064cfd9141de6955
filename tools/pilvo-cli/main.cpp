// pilvo-cli: reads, writes and converts Pilvo settings from the command line
// (dxPilvoCli). It needs the toolkit's base only: no display.
#include "dxPilvoCli.h"
#include "dxTranslations.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
    {
        std::fputs("pilvo-cli: cannot initialise the toolkit\n", stderr);
        return dxPilvoCli::EXIT_DEVICE;
    }
    // The toolkit's own log messages would add lines of their own to the
    // one-line messages of the commands.
    wxLog::EnableLogging(false);
    dxTranslations::Load();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = dxPilvoCli(std::cin, std::cout, std::cerr).Run(arguments);
    // Run saw the writes fail; closing can fail too (a write-back error of a
    // file on NFS shows up only here).
    if (std::fclose(stdout) != 0 && status == dxPilvoCli::EXIT_OK)
    {
        std::fprintf(stderr, "pilvo-cli: cannot write to standard output: %s\n",
                     std::strerror(errno));
        status = dxPilvoCli::EXIT_DEVICE;
    }
    return status;
}
