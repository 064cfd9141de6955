#pragma once

#include <wx/string.h>

#include <optional>

// How the pages read a number typed into a field: decimal digits only, and
// leading zeros are digits like any other ("05" is 5, as typed after a
// "0"). Anything else ("-3", "+7", " 7", "12x") holds no number the page
// takes, and the page shows it as refused rather than reading something
// else into it.
class dxTypedNumber
{
public:
    // True for a text that shows no number yet: empty, or a lone sign.
    // Typing over a selection empties the field before the typed digit
    // arrives, so such a text cannot be refused without spoiling the typing.
    static bool ShowsNoNumber(const wxString& text);
    // The number of a text of digits; a number beyond every field's range
    // reads as UINT_MAX rather than wrapping.
    static std::optional<unsigned int> Read(const wxString& text);

private:
    dxTypedNumber() = delete;
};
