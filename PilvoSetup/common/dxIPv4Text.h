#pragma once

#include <wx/string.h>

#include <cstdint>

// The strict reading of an IPv4 address or subnet mask that a person typed
// or wrote into a file: exactly four dot-separated decimal numbers of one to
// three digits, each 0-255 ("010" is ten), nothing else, not even spaces.
// What this refuses is what would not reach the device as written.
//
// The lenient reading of records and stored files (dxPilvo::IPStringToUInt32)
// is a different contract and stays as it is.
class dxIPv4Text
{
public:
    // True and the address (first number in the most significant byte) in
    // `address` when `text` is a dotted address; false and `address`
    // untouched otherwise.
    static bool ParseAddress(const wxString& text, std::uint32_t& address);
    // As ParseAddress, and the ones of the mask must be contiguous from the
    // most significant bit ("255.255.0.0" yes, "255.0.255.0" no).
    static bool ParseMask(const wxString& text, std::uint32_t& mask);
    static bool IsContiguousMask(std::uint32_t mask);
};
