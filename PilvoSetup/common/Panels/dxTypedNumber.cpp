#include "dxTypedNumber.h"

#include <climits>

bool dxTypedNumber::ShowsNoNumber(const wxString& text)
{
    return text.empty() || text == "-" || text == "+";
}

std::optional<unsigned int> dxTypedNumber::Read(const wxString& text)
{
    // Far above every range a page offers, and still exact in an unsigned int.
    constexpr unsigned int BEYOND_EVERY_RANGE = 100000000;
    if (text.empty())
        return std::nullopt;
    unsigned int value = 0;
    for (const wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        if (value < BEYOND_EVERY_RANGE)
            value = value * 10 + static_cast<unsigned int>(c.GetValue() - '0');
    }
    return value < BEYOND_EVERY_RANGE ? value : UINT_MAX;
}
