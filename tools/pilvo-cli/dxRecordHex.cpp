/*
 * Converts byte records to hexadecimal text and back. Format looks up two lowercase digits per
 * byte in a table. Parse scans white-space-separated groups, checks each character with DigitValue
 * and turns each pair of digits into one byte. It fills the caller's vector only when the whole
 * text passes, so on any rejection `bytes` is left as it was and `error` holds a translated
 * one-line reason.
 */
#include "dxRecordHex.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <cctype>
#include <utility>

namespace
{
// Returns -1 for any character that is not a hexadecimal digit. Parse relies on that to reject
// characters, and later calls it only on digits it has already accepted.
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
        // The high nibble comes first, so the byte 0xA5 becomes "a5".
        text += DIGITS[bytes[index] >> 4];
        text += DIGITS[bytes[index] & 0xF];
    }
    return text;
}

bool dxRecordHex::Parse(const std::string& text, std::size_t maxBytes,
                        std::vector<unsigned char>& bytes, std::string& error)
{
    // Bytes are collected here and moved into the caller's vector only after every check has
    // passed.
    std::vector<unsigned char> parsed;
    std::size_t index = 0;
    while (index < text.size())
    {
        // The cast to unsigned char is needed because std::isspace is undefined for negative
        // values, which a plain char holding a non-ASCII byte can have.
        if (std::isspace(static_cast<unsigned char>(text[index])))
        {
            ++index;
            continue;
        }
        // A group: digits up to the next space, whole bytes only, so that
        // "0 a" is no byte 0x0a but two halves.
        const std::size_t start = index;
        while (index < text.size() && !std::isspace(static_cast<unsigned char>(text[index])))
        {
            if (DigitValue(text[index]) < 0)
            {
                error = wxString::Format(_("'%c' is not a hexadecimal digit"), text[index])
                            .utf8_string();
                return false;
            }
            ++index;
        }
        const std::string group = text.substr(start, index - start);
        // "0a0b 0c" gives three bytes, while a group such as "0a0" stops here with the odd-count
        // reason.
        if (group.size() % 2 != 0)
        {
            error = wxString::Format(_("\"%s\" is not whole bytes: an odd number of hexadecimal "
                                       "digits"),
                                     wxString::FromUTF8(group))
                        .utf8_string();
            return false;
        }
        for (std::size_t digit = 0; digit < group.size(); digit += 2)
            parsed.push_back(static_cast<unsigned char>(DigitValue(group[digit]) * 16 +
                                                        DigitValue(group[digit + 1])));
    }
    // Empty text, or text that is only white space, ends here.
    if (parsed.empty())
    {
        error = _("no bytes given").utf8_string();
        return false;
    }
    // The limit is checked only after the whole text is parsed, so the message reports the full
    // count, for example "5 bytes; a report holds at most 4".
    if (parsed.size() > maxBytes)
    {
        error =
            wxString::Format(_("%zu bytes; a report holds at most %zu"), parsed.size(), maxBytes)
                .utf8_string();
        return false;
    }
    bytes = std::move(parsed);
    return true;
}
