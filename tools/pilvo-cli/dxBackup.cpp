#include "dxBackup.h"

#include "dxFileOutput.h"

#include <wx/intl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Enough for the backups of one device within one second.
constexpr int MAX_SAME_SECOND = 100;

// Creates path and its missing parents with mode; what exists stays as it is.
bool MakeDirectories(const std::string& path, mode_t mode, std::string& reason)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
        {
            reason = prefix + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}
} // namespace

std::string dxBackup::Directory(std::string& reason)
{
    // Only an absolute XDG_STATE_HOME counts; a relative one is to be
    // ignored, as the XDG base directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state && state[0] == '/')
        base = state;
    else
    {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
        {
            const passwd* user = ::getpwuid(::getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || home[0] != '/')
        {
            reason = _("no home directory").utf8_string();
            return std::string();
        }
        base = std::string(home) + "/.local/state";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/pilvo/backups";
}

std::string dxBackup::Save(const std::string& document, unsigned int serial, std::time_t time,
                           std::string& reason)
{
    const std::string directory = Directory(reason);
    // Private to the user, as the XDG base directory rules ask of the
    // directories a program creates there.
    if (directory.empty() || !MakeDirectories(directory, 0700, reason))
        return std::string();
    std::tm local{};
    char stamp[32];
    if (!::localtime_r(&time, &local) ||
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local) == 0)
    {
        reason = _("the time cannot be written").utf8_string();
        return std::string();
    }
    const std::string stem = directory + "/" + std::to_string(serial) + "-" + stamp;
    for (int attempt = 1; attempt <= MAX_SAME_SECOND; ++attempt)
    {
        const std::string path =
            stem + (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) + ".plv";
        if (dxFileOutput::WriteNew(path, document, reason))
            return path;
        if (reason != std::strerror(EEXIST))
        {
            reason = path + ": " + reason;
            return std::string();
        }
    }
    reason = stem + ".plv: " + _("too many backups within one second").utf8_string();
    return std::string();
}
