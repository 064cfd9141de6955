#pragma once

#include <wx/string.h>

// Operations of a filter rule. P is the text the object shows for the
// property, V the rule's value.
enum
{
    bxFILTER_CONTAINS = 0,  // "=" or no operator: V occurs in P, both lower-cased;
                            // an empty V always matches
    bxFILTER_EQUAL = 1,     // "==": P equals V exactly (case counts)
    bxFILTER_NOT_EQUAL = 2, // "!=": P differs from V (case counts)
    bxFILTER_LESS = 3,      // "<": both read entirely as finite numbers and P < V
    bxFILTER_GREATER = 4,   // ">": both read entirely as finite numbers and P > V
};

// One test of a filter: which property to read, how to compare, with what.
struct bxFilterRule
{
    wxString m_Value;
    // The property name or alias to read; empty means every aliased property,
    // their texts joined without a separator.
    wxString m_PropertyName;
    int m_Operation = bxFILTER_CONTAINS;
};
