#include "dxFileOutput.h"

#include "dxFileDescriptor.h"

#include <wx/intl.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// The kernel's own limit on links followed in one lookup.
constexpr int MAX_LINKS = 40;

std::string ErrorText(int error)
{
    return std::strerror(error);
}

// A temporary file beside the target, removed again unless it was moved
// into place.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    ~TemporaryFile()
    {
        if (!m_Name.empty())
            ::unlink(m_Name.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file, hidden, in the target's directory, so that the
    // rename stays within one file system and a file manager does not show
    // it while it is written. -1 with errno set on failure.
    int Create(const std::string& target)
    {
        const std::size_t slash = target.rfind('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        std::string pattern =
            target.substr(0, nameStart) + "." + target.substr(nameStart) + ".XXXXXX";
        const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor >= 0)
            m_Name = pattern;
        return descriptor;
    }
    bool RenameTo(const std::string& target)
    {
        if (::rename(m_Name.c_str(), target.c_str()) != 0)
            return false;
        m_Name.clear();
        return true;
    }
    // Gives the file the name target only when nothing has it.
    bool LinkTo(const std::string& target) { return ::link(m_Name.c_str(), target.c_str()) == 0; }

private:
    std::string m_Name;
};

bool WriteAll(int descriptor, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a path names, with its symbolic links followed.
struct Target
{
    enum Kind
    {
        NEW,        // nothing there: a file is created at `path`
        REGULAR,    // a regular file at `path`, replaced
        DESCRIPTOR, // the process's descriptor `descriptor`, written where it stands
        IN_PLACE,   // a FIFO or character device, opened and written
        REFUSED,    // `reason` says why
    };
    Kind kind = REFUSED;
    std::string path;
    int descriptor = -1;
    std::string reason;
};

// The descriptor of this process that a link of /proc names
// ("/proc/self/fd/1", "/dev/fd/1" through /proc), or -1.
int OwnDescriptor(const std::string& link)
{
    const std::string directory = DirectoryOf(link);
    char own[PATH_MAX];
    char named[PATH_MAX];
    if (!::realpath("/proc/self/fd", own) || !::realpath(directory.c_str(), named) ||
        std::strcmp(own, named) != 0)
        return -1;
    const std::string number = link.substr(link.rfind('/') + 1);
    char* end = nullptr;
    const long descriptor = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || descriptor < 0 || descriptor > INT_MAX)
        return -1;
    return static_cast<int>(descriptor);
}

bool IsOnProc(const std::string& directory)
{
    struct statfs status;
    return ::statfs(directory.c_str(), &status) == 0 && status.f_type == PROC_SUPER_MAGIC;
}

Target Resolve(const std::string& requested)
{
    Target target;
    if (requested.empty() || requested.back() == '/')
    {
        target.reason = Utf8(_("no file name"));
        return target;
    }
    // The links are followed one at a time, rather than by realpath, to see
    // a link that dangles (its target is to be created) and the links of
    // /proc, whose targets are open descriptors rather than names.
    std::string path = requested;
    for (int links = 0; links <= MAX_LINKS; ++links)
    {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0)
        {
            if (errno != ENOENT)
            {
                target.reason = ErrorText(errno);
                return target;
            }
            struct stat directory;
            if (::stat(DirectoryOf(path).c_str(), &directory) != 0)
            {
                target.reason = ErrorText(errno);
                return target;
            }
            if (!S_ISDIR(directory.st_mode))
            {
                target.reason = ErrorText(ENOTDIR);
                return target;
            }
            target.kind = Target::NEW;
            target.path = path;
            return target;
        }
        if (S_ISLNK(status.st_mode))
        {
            const std::string directory = DirectoryOf(path);
            if (IsOnProc(directory))
            {
                target.descriptor = OwnDescriptor(path);
                if (target.descriptor >= 0)
                {
                    target.kind = Target::DESCRIPTOR;
                    return target;
                }
            }
            char link[PATH_MAX];
            const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
            if (length < 0)
            {
                target.reason = ErrorText(errno);
                return target;
            }
            link[length] = '\0';
            path = link[0] == '/' ? std::string(link) : directory + "/" + link;
            continue;
        }
        if (S_ISREG(status.st_mode))
        {
            target.kind = Target::REGULAR;
            target.path = path;
        }
        else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
        {
            target.kind = Target::IN_PLACE;
            target.path = path;
        }
        else if (S_ISDIR(status.st_mode))
            target.reason = ErrorText(EISDIR);
        else if (S_ISBLK(status.st_mode))
            target.reason = Utf8(_("a block device, which is never written over"));
        else
            target.reason = Utf8(_("not a file that can be written"));
        return target;
    }
    target.reason = ErrorText(ELOOP);
    return target;
}

// The permissions the saved file gets: those of the file it replaces, or
// what creating it anew would give under the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteThrough(int descriptor, const std::string& bytes, std::string& reason)
{
    if (!WriteAll(descriptor, bytes))
    {
        reason = ErrorText(errno);
        return false;
    }
    return true;
}

// Writes bytes into a new temporary file beside target, complete and on
// disk; the file gets mode (and owner, when given and allowed).
bool WriteTemporary(TemporaryFile& temporary, const std::string& target, const std::string& bytes,
                    mode_t mode, const struct stat* owner, std::string& reason)
{
    dxFileDescriptor file(temporary.Create(target));
    if (file.Get() < 0)
    {
        reason = ErrorText(errno);
        return false;
    }
    // Ownership is kept where the process may give it (root replacing a
    // user's file); elsewhere the new file is the process's, as any new file.
    if (owner && (owner->st_uid != ::geteuid() || owner->st_gid != ::getegid()))
    {
        const int ignored = ::fchown(file.Get(), owner->st_uid, owner->st_gid);
        (void)ignored;
    }
    if (!WriteAll(file.Get(), bytes) || ::fchmod(file.Get(), mode) != 0 ||
        ::fsync(file.Get()) != 0 || !file.Close())
    {
        reason = ErrorText(errno);
        return false;
    }
    return true;
}
// Whether target can be written, judged before anything is.
bool CheckTarget(const Target& target, std::string& reason)
{
    switch (target.kind)
    {
    case Target::NEW:
    case Target::REGULAR:
        // A file the user may not write to is not replaced either, although
        // the rename could; the temporary file goes into the directory.
        if ((target.kind == Target::REGULAR && ::access(target.path.c_str(), W_OK) != 0) ||
            ::access(DirectoryOf(target.path).c_str(), W_OK | X_OK) != 0)
        {
            reason = ErrorText(errno);
            return false;
        }
        return true;
    case Target::IN_PLACE:
        if (::access(target.path.c_str(), W_OK) != 0)
        {
            reason = ErrorText(errno);
            return false;
        }
        return true;
    case Target::DESCRIPTOR:
        if (::fcntl(target.descriptor, F_GETFL) < 0)
        {
            reason = ErrorText(errno);
            return false;
        }
        return true;
    default:
        reason = target.reason;
        return false;
    }
}

} // namespace

bool dxFileOutput::Check(const std::string& path, std::string& reason)
{
    return CheckTarget(Resolve(path), reason);
}

bool dxFileOutput::Write(const std::string& path, const std::string& bytes, std::string& reason)
{
    const Target target = Resolve(path);
    if (!CheckTarget(target, reason))
        return false;
    switch (target.kind)
    {
    case Target::NEW:
    case Target::REGULAR:
    {
        struct stat existing;
        const bool replaces = target.kind == Target::REGULAR &&
                              ::stat(target.path.c_str(), &existing) == 0 &&
                              S_ISREG(existing.st_mode);
        TemporaryFile temporary;
        if (!WriteTemporary(temporary, target.path, bytes,
                            replaces ? existing.st_mode & 07777 : NewFileMode(),
                            replaces ? &existing : nullptr, reason))
            return false;
        if (!temporary.RenameTo(target.path))
        {
            reason = ErrorText(errno);
            return false;
        }
        return true;
    }
    case Target::DESCRIPTOR:
        return WriteThrough(target.descriptor, bytes, reason);
    case Target::IN_PLACE:
    {
        // Without O_CREAT: should the node vanish in between, nothing is
        // created in its place. A FIFO blocks here until it has a reader.
        dxFileDescriptor file(::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (file.Get() < 0)
        {
            reason = ErrorText(errno);
            return false;
        }
        struct stat opened;
        if (::fstat(file.Get(), &opened) != 0 ||
            !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode)))
        {
            reason = Utf8(_("replaced while it was opened"));
            return false;
        }
        if (!WriteThrough(file.Get(), bytes, reason))
            return false;
        if (!file.Close())
        {
            reason = ErrorText(errno);
            return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool dxFileOutput::WriteNew(const std::string& path, const std::string& bytes, std::string& reason)
{
    TemporaryFile temporary;
    if (!WriteTemporary(temporary, path, bytes, NewFileMode(), nullptr, reason))
        return false;
    if (!temporary.LinkTo(path))
    {
        reason = ErrorText(errno);
        return false;
    }
    return true;
}
