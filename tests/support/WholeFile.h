#pragma once

#include <fstream>
#include <iterator>
#include <string>

// A file's bytes read or written whole, for tests; a missing file reads as
// empty.
inline std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
