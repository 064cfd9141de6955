#pragma once

#include <wx/string.h>

#include <ostream>

// Lets GoogleTest print wxString values as text instead of character codes.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
