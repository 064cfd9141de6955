#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Settings records and reports as hexadecimal text, for pilvo-cli.
class dxRecordHex
{
public:
    // Two lowercase hexadecimal digits per byte, nothing between them.
    static std::string Format(const unsigned char* bytes, std::size_t count);

    // Reads groups of hexadecimal digits (either case) separated by white
    // space, each group whole bytes ("0a0b 0c", not "0 a"). At most maxBytes
    // bytes. False with a one-line reason for a character that is no digit,
    // a group with an odd number of digits, no digits at all or too many
    // bytes.
    static bool Parse(const std::string& text, std::size_t maxBytes,
                      std::vector<unsigned char>& bytes, std::string& error);
};
