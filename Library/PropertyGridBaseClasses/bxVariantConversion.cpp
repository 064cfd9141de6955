#include "bxVariantConversion.h"

#include <cctype>
#include <cwctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

long bxVariantToLong(const wxVariant& value)
{
    long result = 0;
    if (value.IsNull() || !value.Convert(&result))
        return 0;
    return result;
}

double bxVariantToDouble(const wxVariant& value)
{
    double result = 0;
    if (value.IsNull())
        return 0;
    if (value.GetType() == "string")
    {
        // The leading number, read independently of the user's locale (GTK
        // sets LC_NUMERIC), so that a file reads the same on every machine.
        const std::string text = value.GetString().utf8_string();
        const char* begin = text.data();
        const char* end = begin + text.size();
        while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
            ++begin;
        if (begin != end && *begin == '+')
            ++begin;
        const auto parsed = std::from_chars(begin, end, result);
        return parsed.ec == std::errc() ? result : 0;
    }
    if (!value.Convert(&result))
        return 0;
    return result;
}

int bxTruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float bxDoubleToFloat(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return static_cast<float>(value);
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::max();
    if (value < -largest)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

bool bxTextToNumber(const wxString& text, double* value)
{
    // A text starting with a letter is at best "inf" or "nan", never a finite
    // number: sorting asks this of every key it compares, most of them names.
    if (text.empty() || std::iswalpha(static_cast<wint_t>(text[0].GetValue())))
        return false;
    double number = 0;
    if (!text.ToDouble(&number) || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}
