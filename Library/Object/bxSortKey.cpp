/*
 * Each text is parsed once into a number flag and value. Comparison then puts numbers before
 * texts, orders numbers by value and orders texts by character codes.
 */
#include "bxSortKey.h"

#include "bxSortHelper.h"
#include "bxVariantConversion.h"

#include <algorithm>
#include <cstdint>

bxSortKey::bxSortKey(const wxString& text) : m_Text(text)
{
    m_IsNumber = bxTextToNumber(m_Text, &m_Number);
}

int bxSortKey::ComesBefore(const bxSortKey& other) const
{
    if (m_Text == other.m_Text)
        return 0;
    if (m_IsNumber != other.m_IsNumber)
        return m_IsNumber ? 1 : -1;
    // Different texts can still be equal numbers, such as "1.0" and "1", which give 0.
    if (m_IsNumber)
        return bxSortHelper::AComesBeforeB(m_Number, other.m_Number);
    const size_t common = std::min(m_Text.length(), other.m_Text.length());
    const wchar_t* mine = m_Text.wc_str();
    const wchar_t* theirs = other.m_Text.wc_str();
    for (size_t i = 0; i < common; ++i)
        if (mine[i] != theirs[i])
            return static_cast<int32_t>(mine[i]) < static_cast<int32_t>(theirs[i]) ? 1 : -1;
    // This is reached only when one text is a prefix of the other, so the shorter text comes
    // first.
    return m_Text.length() > other.m_Text.length() ? -1 : 1;
}
