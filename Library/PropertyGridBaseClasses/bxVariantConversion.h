#pragma once

#include <wx/variant.h>

// Number conversions of variants as the property kinds need them. They never
// assert: a variant that does not convert (null, or a type without a number
// form) reads as 0, like a text without digits.

// Integer reading: a text gives the number formed by its leading decimal
// digits (with an optional sign), 0 when it has none.
long bxVariantToLong(const wxVariant& value);

// Floating-point reading: a text is read as a number, 0 when it is none.
double bxVariantToDouble(const wxVariant& value);

// Truncation towards zero that is defined for every double: NaN gives 0 and
// values beyond int's range give its nearest end. A file or a grid row may
// hold any number, and a plain cast of such a value is undefined behaviour.
int bxTruncateToInt(double value);

// The float nearest to a double that is defined for every double: values
// beyond float's range give its nearest finite end; NaN and the infinities
// stay what they are.
float bxDoubleToFloat(double value);

// Whether a text reads, as a whole, as a finite number, in the current
// locale (the toolkit's ToDouble). Sorting and filtering compare such texts
// as numbers; "nan", "inf" and "Infinity" are texts, as a device may well be
// named "Nan".
bool bxTextToNumber(const wxString& text, double* value);
