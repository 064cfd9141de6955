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

    // Reads pairs of hexadecimal digits (either case); white space anywhere
    // is ignored. At most maxBytes bytes. False with a one-line reason for
    // a character that is no digit, an odd number of digits, no digits at
    // all or too many bytes.
    static bool Parse(const std::string& text, std::size_t maxBytes,
                      std::vector<unsigned char>& bytes, std::string& error);
};
