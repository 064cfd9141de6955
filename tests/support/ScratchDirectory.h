/*
 * Each instance makes a uniquely named directory from a mkdtemp pattern when built and removes it,
 * with anything left inside, through the shell when destroyed; File only joins a name onto the
 * path.
 */
#pragma once

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// A fresh directory under /tmp for one test, removed with what is left in it.
class ScratchDirectory
{
public:
    ScratchDirectory()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array,
        // not a string literal.
        char pattern[] = "/tmp/pilvo-test-XXXXXX";
        m_Path = ::mkdtemp(pattern);
    }
    ~ScratchDirectory() { std::system(("rm -rf '" + m_Path + "'").c_str()); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    // The names in the directory, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        DIR* directory = ::opendir(m_Path.c_str());
        while (dirent* entry = ::readdir(directory))
        {
            const std::string name = entry->d_name;
            // readdir also returns the . and .. entries, which are skipped.
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(directory);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_Path;
};
