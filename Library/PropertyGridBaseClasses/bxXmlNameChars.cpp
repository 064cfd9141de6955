/*
 * Decides which code points may start or continue an XML name. ASCII is judged by fixed rules. Any
 * other code point is judged by having expat parse a one-element document and accept or reject it,
 * with the answer cached per code point and position.
 */
#include "bxXmlNameChars.h"

#include <expat.h>

#include <string>
#include <unordered_map>

namespace
{
// Standard UTF-8 encoding; for example, 0xE9 gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned int c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lets the parser judge "<" prefix c "/>": whether c is a name character
// there. Asked once per character outside ASCII, then remembered.
bool ParserAccepts(const char* prefix, unsigned int c)
{
    // With prefix "a", a character c forms "<ac/>", so c is judged after a valid first character.
    std::string document = "<";
    document += prefix;
    AppendUtf8(document, c);
    document += "/>";
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
        return false;
    const bool accepted =
        XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return accepted;
}

bool IsAsciiLetter(unsigned int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsCodePoint(unsigned int c)
{
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

bool Judge(unsigned int c, bool start)
{
    if (c < 0x80)
    {
        if (IsAsciiLetter(c) || c == '_' || c == ':')
            return true;
        // Digits, '-' and '.' are accepted only after the first character.
        return !start && ((c >= '0' && c <= '9') || c == '-' || c == '.');
    }
    // Surrogates and values above 0x10FFFF are rejected before any encoding or parsing.
    if (!IsCodePoint(c))
        return false;
    static std::unordered_map<unsigned int, bool> s_Start, s_Inner;
    // There are separate caches because the same character can be valid inside a name but not at
    // its start.
    auto& known = start ? s_Start : s_Inner;
    const auto found = known.find(c);
    if (found != known.end())
        return found->second;
    const bool accepted = ParserAccepts(start ? "" : "a", c);
    known.emplace(c, accepted);
    return accepted;
}
} // namespace

bool bxIsXmlNameStartChar(unsigned int c)
{
    return Judge(c, true);
}

bool bxIsXmlNameChar(unsigned int c)
{
    return Judge(c, false);
}
