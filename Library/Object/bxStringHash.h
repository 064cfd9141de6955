#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string_view>

// Hashes a wxString in place. The standard library's hash of a wxString
// first copies it into a std::wstring; indexes keyed by text (markers,
// labels) hash on every lookup and should not allocate for it.
struct bxStringHash
{
    std::size_t operator()(const wxString& text) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
    }
};
