#include "bxSortKey.h"

#include "bxSortHelper.h"
#include "bxVariantConversion.h"

#include <algorithm>
#include <cstdint>

bxSortKey::bxSortKey(const wxString& text) : m_Text(text)
{
    m_IsNumber = bxTextToNumber(m_Text, &m_Number);
}

int bxSortKey::ComesBefore(const wxString& other) const
{
    if (m_Text == other)
        return 0;
    double number = 0;
    const bool otherIsNumber = bxTextToNumber(other, &number);
    if (m_IsNumber != otherIsNumber)
        return m_IsNumber ? 1 : -1;
    if (m_IsNumber)
        return bxSortHelper::AComesBeforeB(m_Number, number);
    const size_t common = std::min(m_Text.length(), other.length());
    const wchar_t* mine = m_Text.wc_str();
    const wchar_t* theirs = other.wc_str();
    for (size_t i = 0; i < common; ++i)
        if (mine[i] != theirs[i])
            return static_cast<int32_t>(mine[i]) < static_cast<int32_t>(theirs[i]) ? 1 : -1;
    return m_Text.length() > other.length() ? -1 : 1;
}
