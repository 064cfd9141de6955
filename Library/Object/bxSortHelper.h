#pragma once

#include <wx/string.h>

// The order of sort key texts: 1 when `a` comes before `b`, -1 when after,
// 0 when equal. Texts that read as a whole as finite numbers (the toolkit's
// ToDouble, in the current locale) come before all other texts and compare
// as numbers, so "9" comes before "10" and "1.0" equals "1"; "nan", "inf"
// and the empty text are texts. Other texts compare character by character
// by their codes (case counts, no collation), a prefix before the longer
// text: "B" before "b", "ab" before "abc".
class bxSortHelper
{
public:
    static int AComesBeforeB(const wxString& a, const wxString& b);
    static int AComesBeforeB(double a, double b);
};
