#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hex text of byte strings, as the command line and the control socket carry
// them: two digits a byte, no separators.
class SimHex
{
public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // False when the text is not an even number of hex digits; `bytes` is then
    // left as it was.
    static bool Decode(const std::string& text, std::vector<uint8_t>& bytes);
};
