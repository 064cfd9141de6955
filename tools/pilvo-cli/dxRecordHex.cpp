#include "dxRecordHex.h"

#include <cctype>

namespace
{
int DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}
} // namespace

std::string dxRecordHex::Format(const unsigned char* bytes, std::size_t count)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t index = 0; index < count; ++index)
    {
        text += DIGITS[bytes[index] >> 4];
        text += DIGITS[bytes[index] & 0xF];
    }
    return text;
}

bool dxRecordHex::Parse(const std::string& text, std::size_t maxBytes,
                        std::vector<unsigned char>& bytes, std::string& error)
{
    std::string digits;
    for (const char character : text)
    {
        if (std::isspace(static_cast<unsigned char>(character)))
            continue;
        if (DigitValue(character) < 0)
        {
            error = std::string("'") + character + "' is not a hexadecimal digit";
            return false;
        }
        digits += character;
    }
    if (digits.empty())
    {
        error = "no bytes given";
        return false;
    }
    if (digits.size() % 2 != 0)
    {
        error = "an odd number of hexadecimal digits";
        return false;
    }
    if (digits.size() / 2 > maxBytes)
    {
        error = std::to_string(digits.size() / 2) + " bytes; a report holds at most " +
                std::to_string(maxBytes);
        return false;
    }
    bytes.clear();
    for (std::size_t index = 0; index < digits.size(); index += 2)
        bytes.push_back(static_cast<unsigned char>(DigitValue(digits[index]) * 16 +
                                                   DigitValue(digits[index + 1])));
    return true;
}
