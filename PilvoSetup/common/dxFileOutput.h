#pragma once

#include <string>

// Writing a file the user named, by one rule for the wizard's save page and
// pilvo-cli, so that naming a path never destroys what is there:
//
//   nothing at the path          a new file, made complete beside the target
//                                and renamed into place
//   a regular file               replaced the same way, atomically, keeping
//                                its permissions (and, where allowed, owner)
//   a symbolic link              followed, also when it dangles; its target
//                                is created or replaced as above, the link
//                                stays
//   one of the process's open    written through that descriptor, where it
//   descriptors (/dev/stdout,    stands, as a shell redirection would
//   /dev/fd/N, /proc/self/fd/N)
//   a FIFO or character device   opened and written in place (a reader of
//                                the FIFO, a terminal, /dev/null)
//   anything else                refused: a directory, a block device, a
//                                socket is never replaced by a file
//
// A partly written new file never takes the target's place: the temporary
// file is removed and what was at the target stays.
class dxFileOutput
{
public:
    // Whether Write could write to path, judged before any work is done
    // (pilvo-cli checks its -o before it reads a device). False with a short
    // reason ("No such file or directory") when it could not.
    static bool Check(const std::string& path, std::string& reason);
    // Writes bytes to path by the rule. False with a short reason.
    static bool Write(const std::string& path, const std::string& bytes, std::string& reason);
    // Writes bytes as a new file at path, complete or not at all; never
    // replaces anything (reason "File exists" when something is there).
    static bool WriteNew(const std::string& path, const std::string& bytes, std::string& reason);
};
