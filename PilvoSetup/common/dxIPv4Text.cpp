/*
 * Parses typed dotted IPv4 text digit by digit into a 32-bit value, and ParseMask adds a
 * contiguity test on that value.
 */
#include "dxIPv4Text.h"

bool dxIPv4Text::ParseAddress(const wxString& text, std::uint32_t& address)
{
    std::uint32_t value = 0;
    int parts = 0;
    size_t i = 0;
    const size_t length = text.length();
    while (true)
    {
        unsigned int number = 0;
        int digits = 0;
        // Counting up to a fourth digit lets the check below reject "1234" and keeps number from
        // overflowing on long runs of digits.
        while (i < length && text[i] >= '0' && text[i] <= '9' && digits < 4)
        {
            number = number * 10 + static_cast<unsigned int>(text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || number > 255)
            return false;
        value = (value << 8) | number;
        ++parts;
        if (i == length)
            break;
        // A trailing dot fails on the next pass with no digits; a fifth part or any other
        // character fails here.
        if (text[i] != '.' || parts == 4)
            return false;
        ++i;
    }
    if (parts != 4)
        return false;
    address = value;
    return true;
}

bool dxIPv4Text::ParseMask(const wxString& text, std::uint32_t& mask)
{
    std::uint32_t value = 0;
    if (!ParseAddress(text, value) || !IsContiguousMask(value))
        return false;
    mask = value;
    return true;
}

bool dxIPv4Text::IsContiguousMask(std::uint32_t mask)
{
    // Ones from the top, then zeros: the inverted mask plus one is a power
    // of two (or zero, for 255.255.255.255 whose inverse is 0).
    const std::uint32_t inverse = ~mask;
    return (inverse & (inverse + 1)) == 0;
}
