/*
 * Converts byte strings to lowercase hex and back again, taking digits of either case when
 * reading.
 */
#include "SimHex.h"

namespace
{
// Returns -1 for any character that is not a hex digit, which makes Decode fail.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string SimHex::Encode(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes)
    {
        // The high nibble comes first: 0x3c gives "3c".
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

bool SimHex::Decode(const std::string& text, std::vector<uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    // Bytes are decoded into a local vector and moved out only at the end, so on failure the
    // caller's bytes are left as they were.
    std::vector<uint8_t> decoded;
    decoded.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = DigitValue(text[i]);
        const int low = DigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        decoded.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    bytes = std::move(decoded);
    return true;
}
