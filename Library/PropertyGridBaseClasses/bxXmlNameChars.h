#pragma once

// Which characters an XML element or attribute name may hold, exactly as the
// parser that reads the library's files (expat, under the toolkit's XML
// classes) decides: a name that passes is read back, one that does not makes
// the whole file unreadable.

// May the character start a name?
bool bxIsXmlNameStartChar(unsigned int c);
// May the character stand inside a name, after its first character?
bool bxIsXmlNameChar(unsigned int c);
