#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class dxPilvo;
class wxXmlNode;

// The strict reading of a configuration document, for pilvo-cli: a value
// passes only when it reaches the device exactly as written. The lenient
// reading of the objects-with-properties reader (dxPilvoConfig::ApplyTo),
// which the wizard's load page and pilvo-cli's --force keep, turns whatever
// it cannot read into some value (an unknown universe type into Art-Net, a
// missing attribute into 0); this pass names every such value instead.
//
// Accepted, per value (the texts are the file's, compared exactly unless said):
//   Name                  at most 16 characters, each printable Latin-1
//                         (U+0020-U+007E, U+00A0-U+00FF): what the record's
//                         single-byte name field holds as it is
//   IP_Address            four decimal numbers 0-255 joined by dots (dxIPv4Text)
//   Subnet_Mask           the same, with contiguous ones from the top
//   DHCP_Server_Enabled,
//   Remote_Enabled, Mode  "True" or "False", as the file format writes them
//   LED_Address           decimal 0-512
//   Universe_Type         0, 1, 2, or a name as the port page shows it
//                         ("Art-Net", "sACN", "Shownet"; also "ArtNet", the
//                         property's own choice text; any letter case)
//   Universe_ID           decimal, within the type's range (dxUniverse)
// Every element and attribute named above must be present exactly once;
// anything else inside the document (another element, an attribute no
// setting reads, a second "Pilvo") is a problem too, since it would not
// reach the device either.
class dxConfigCheck
{
public:
    // The twelve values of the file, in the order of the device object's
    // properties.
    enum Field
    {
        NAME,
        IP_ADDRESS,
        SUBNET_MASK,
        DHCP_SERVER_ENABLED,
        REMOTE_ENABLED,
        LED_ADDRESS,
        PORT1_MODE,
        PORT1_UNIVERSE_ID,
        PORT1_UNIVERSE_TYPE,
        PORT2_MODE,
        PORT2_UNIVERSE_ID,
        PORT2_UNIVERSE_TYPE,
        FIELD_COUNT
    };

    // Something in the file that would not reach the device as written.
    struct Problem
    {
        // "Port_1 Universe_ID" for an attribute, "Port_2" for an element.
        wxString where;
        // The attribute's value as written; empty for an element and when
        // missing.
        wxString value;
        // Why, as a clause for a message: "allowed: True or False" (also for
        // a missing value), "not a setting; Generic holds Name, ...".
        wxString reason;
        bool missing = false;
    };

    // Checks the document whose root element is root (a document
    // dxPilvoConfig accepted).
    explicit dxConfigCheck(const wxXmlNode* root);

    // Checks the universe IDs the file gives without their universe type
    // against the types base holds, which they will be written with
    // (pilvo-cli --partial over the device's settings).
    void CheckAgainst(const dxPilvo& base);

    const std::vector<Problem>& GetProblems() const { return m_Problems; }
    // A problem other than a missing value.
    bool HasInvalidValues() const;
    bool HasMissingValues() const;
    // The file gives this value and it passed.
    bool IsGiven(Field field) const { return m_Values[field].has_value(); }
    // The value as the file writes it; none when the file leaves it out.
    const std::optional<wxString>& GetText(Field field) const { return m_Texts[field]; }

    // Sets each value the file gives and that passed on pilvo's properties;
    // the others keep pilvo's values.
    void ApplyTo(dxPilvo& pilvo) const;

    // The attribute's name in the file, and its element's ("Port_1").
    static wxString AttributeName(Field field);
    static wxString ElementName(Field field);

private:
    // Type values of CheckUniverseID besides the universe types.
    static constexpr int UNTYPED = -1;      // the file gives no type
    static constexpr int INVALID_TYPE = -2; // the file's type did not pass

    // A value as it passed: the text, or the number it stands for.
    struct Value
    {
        wxString text;
        unsigned int number = 0;
    };

    void CheckPilvo(const wxXmlNode* pilvo);
    void CheckValue(Field field, const wxString& text);
    void CheckUniverseID(Field idField, int type, const wxString& text);
    void Add(const wxString& where, const wxString& value, const wxString& reason,
             bool missing = false);

    std::array<std::optional<wxString>, FIELD_COUNT> m_Texts;
    std::array<std::optional<Value>, FIELD_COUNT> m_Values;
    // Universe IDs given without a type that passed: checked by CheckAgainst.
    std::array<std::optional<wxString>, 2> m_UntypedIDs;
    std::vector<Problem> m_Problems;
};
