// Preloaded into the program under the simulator, in front of umockdev's
// preload library: the open calls of a denied device's node fail with EACCES,
// as for a user whom the node's permissions keep out, and with --no-uevents
// the sockets for the kernel's device events cannot be opened; every other
// call is passed on unchanged. Everything here may run before any
// constructor, so it uses no allocation and no C++ objects.
#include "SimDenyMarker.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Whether $UMOCKDEV_DIR/<name><suffix> exists.
bool MarkerExists(const char* name, const char* suffix)
{
    const char* root = std::getenv("UMOCKDEV_DIR");
    if (!root)
        return false;
    char marker[4096];
    const int length = std::snprintf(marker, sizeof marker, "%s/%s%s", root, name, suffix);
    if (length < 0 || static_cast<size_t>(length) >= sizeof marker)
        return false;
    return access(marker, F_OK) == 0;
}

bool IsDenied(const char* path)
{
    return path && std::strncmp(path, "/dev/", 5) == 0 && MarkerExists(kSimDeniedDir, path);
}

bool UeventsBlocked()
{
    return MarkerExists(kSimNoUeventsMarker, "");
}

// The mode argument exists only when the flags create a file.
mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int Deny()
{
    errno = EACCES;
    return -1;
}
} // namespace

extern "C"
{
    int open(const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeArgument(flags, arguments);
        va_end(arguments);
        if (IsDenied(path))
            return Deny();
        static const auto next = Next<int (*)(const char*, int, ...)>("open");
        return next(path, flags, mode);
    }

    int open64(const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeArgument(flags, arguments);
        va_end(arguments);
        if (IsDenied(path))
            return Deny();
        static const auto next = Next<int (*)(const char*, int, ...)>("open64");
        return next(path, flags, mode);
    }

    int openat(int directory, const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeArgument(flags, arguments);
        va_end(arguments);
        if (IsDenied(path))
            return Deny();
        static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
        return next(directory, path, flags, mode);
    }

    int openat64(int directory, const char* path, int flags, ...)
    {
        va_list arguments;
        va_start(arguments, flags);
        const mode_t mode = ModeArgument(flags, arguments);
        va_end(arguments);
        if (IsDenied(path))
            return Deny();
        static const auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
        return next(directory, path, flags, mode);
    }

    // The entry points of open and open64 in programs built with
    // _FORTIFY_SOURCE.
    int __open_2(const char* path, int flags)
    {
        if (IsDenied(path))
            return Deny();
        static const auto next = Next<int (*)(const char*, int)>("__open_2");
        return next(path, flags);
    }

    int __open64_2(const char* path, int flags)
    {
        if (IsDenied(path))
            return Deny();
        static const auto next = Next<int (*)(const char*, int)>("__open64_2");
        return next(path, flags);
    }

    int socket(int domain, int type, int protocol)
    {
        if (domain == AF_NETLINK && protocol == NETLINK_KOBJECT_UEVENT && UeventsBlocked())
        {
            errno = EPERM;
            return -1;
        }
        static const auto next = Next<int (*)(int, int, int)>("socket");
        return next(domain, type, protocol);
    }
}
