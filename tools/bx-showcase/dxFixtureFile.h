#pragma once

#include "bxObjectWithPropertiesPool.h"

#include <wx/string.h>

#include <functional>

class bxPool;
class dxFixture;

// The file of a fixture list: XML with the root element "Fixtures" (attribute
// version="1.0") holding one "Fixture" element per fixture, as each
// fixture's SaveToXml writes it.
//
// Failures come back as false with a sentence for the user in `error`, which
// names the file and the cause.
class dxFixtureFile
{
public:
    static constexpr const char* ROOT = "Fixtures";
    static constexpr const char* VERSION = "1.0";
    static constexpr const char* EXTENSION = "xml";
    // The sort keys of a sorted file and of the sorted view: type, then name.
    static constexpr const char* SORT_KEYS = "GeneralType, GeneralName";

    // Writes the fixtures in list order, or sorted by SORT_KEYS. The file is
    // written beside its final place and renamed over it at the end, so a
    // failed write leaves an existing file as it was.
    static bool Save(const wxString& path, bxObjectWithPropertiesPool* fixtures, bool sorted,
                     wxString* error);
    // Reads the fixtures of the file into `into` (which owns none of them:
    // the caller deletes them), each made by `make`. Elements other than
    // fixtures are skipped. On failure `into` is left empty.
    static bool Load(const wxString& path, bxPool* into, const std::function<dxFixture*()>& make,
                     wxString* error);
    // `path` with ".xml" appended when it has no extension.
    static wxString WithExtension(const wxString& path);
};
