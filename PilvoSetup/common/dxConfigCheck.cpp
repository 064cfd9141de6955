/*
 * Checks a configuration document strictly, one value at a time, and collects every deviation as a
 * Problem instead of stopping at the first. The constructor looks for the single Pilvo element and
 * hands it to CheckPilvo. CheckPilvo first copies each field's attribute text into m_Texts,
 * reporting stray elements and attributes as it goes, and then runs CheckValue on every field in
 * field order. Values that pass land in m_Values. A universe ID given without its type waits in
 * m_UntypedIDs until CheckAgainst checks it against a base device's types. ApplyTo then copies
 * only the passed values onto a dxPilvo.
 */
#include "dxConfigCheck.h"

#include "dxDeviceSettings.h"
#include "dxIPv4Text.h"
#include "dxPilvo.h"
#include "dxPilvoConfig.h"
#include "dxUniverse.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace
{
using Field = dxConfigCheck::Field;

// The property of the device object that holds a field; its category and
// XML name are the field's element and attribute in the file, so the check
// reads exactly the names the objects-with-properties writer writes.
bxProperty& PropertyOf(dxPilvo& pilvo, Field field)
{
    // Every field but the last has its own case; the default serves PORT2_UNIVERSE_TYPE. A field
    // added to the enum without a case here would silently map to the port-2 type's property.
    switch (field)
    {
    case dxConfigCheck::NAME:
        return pilvo.m_Name;
    case dxConfigCheck::IP_ADDRESS:
        return pilvo.m_IPAddress;
    case dxConfigCheck::SUBNET_MASK:
        return pilvo.m_SubnetMask;
    case dxConfigCheck::DHCP_SERVER_ENABLED:
        return pilvo.m_DHCPServerEnabled;
    case dxConfigCheck::REMOTE_ENABLED:
        return pilvo.m_RemoteEnabled;
    case dxConfigCheck::LED_ADDRESS:
        return pilvo.m_LEDAddress;
    case dxConfigCheck::PORT1_MODE:
        return pilvo.m_Port1Mode;
    case dxConfigCheck::PORT1_UNIVERSE_ID:
        return pilvo.m_Port1UniverseID;
    case dxConfigCheck::PORT1_UNIVERSE_TYPE:
        return pilvo.m_Port1UniverseType;
    case dxConfigCheck::PORT2_MODE:
        return pilvo.m_Port2Mode;
    case dxConfigCheck::PORT2_UNIVERSE_ID:
        return pilvo.m_Port2UniverseID;
    default:
        return pilvo.m_Port2UniverseType;
    }
}

// The element (a property's category) and the attribute (its XML name) under which one field is
// written.
struct Names
{
    wxString element;
    wxString attribute;
};

const Names& NamesOf(Field field)
{
    // Built once, on the first call, from a default-constructed dxPilvo whose properties carry the
    // names. The table is indexed by Field, so it follows the enum order.
    static const std::array<Names, dxConfigCheck::FIELD_COUNT> names = []
    {
        std::array<Names, dxConfigCheck::FIELD_COUNT> table;
        dxPilvo pilvo;
        for (int field = 0; field < dxConfigCheck::FIELD_COUNT; ++field)
        {
            const bxProperty& property = PropertyOf(pilvo, static_cast<Field>(field));
            table[field] = {property.GetCategory(), property.m_XmlName};
        }
        return table;
    }();
    // field must be below FIELD_COUNT; std::array's operator[] does no bounds check.
    return names[field];
}

bool IsPort1(Field field)
{
    // Relies on the three port-1 fields being adjacent in the enum. Every other field, including
    // the non-port ones, counts as port 2 here.
    return field >= dxConfigCheck::PORT1_MODE && field <= dxConfigCheck::PORT1_UNIVERSE_TYPE;
}

Field TypeFieldOf(Field idField)
{
    // For example, PORT1_UNIVERSE_ID gives PORT1_UNIVERSE_TYPE and PORT2_UNIVERSE_ID gives
    // PORT2_UNIVERSE_TYPE.
    return IsPort1(idField) ? dxConfigCheck::PORT1_UNIVERSE_TYPE
                            : dxConfigCheck::PORT2_UNIVERSE_TYPE;
}

// A decimal number of at most `digits` digits and nothing else: no sign, no
// space, no "0x" (the lenient reader would read "0x10" as 0 and "-5" as a
// number of another band).
bool ParseDecimal(const wxString& text, unsigned int& number)
{
    // Nine digits cap the value at 999,999,999, which stays below the 32-bit unsigned limit, so
    // the accumulation below cannot overflow.
    constexpr std::size_t MAX_DIGITS = 9;
    if (text.empty() || text.length() > MAX_DIGITS)
        return false;
    unsigned int value = 0;
    for (const wxUniChar character : text)
    {
        if (character < '0' || character > '9')
            return false;
        // For example, "512" accumulates 5, then 51, then 512.
        value = value * 10 + static_cast<unsigned int>(character.GetValue() - '0');
    }
    // number is written only on success; on failure the caller's variable keeps its prior value.
    number = value;
    return true;
}

bool ParseBool(const wxString& text, unsigned int& value)
{
    // The match is case-sensitive, so "true" or "TRUE" fails.
    if (text != "True" && text != "False")
        return false;
    value = text == "True";
    return true;
}

// The universe type by its value or by a name the user knows it by.
bool ParseUniverseType(const wxString& text, unsigned int& type)
{
    // The digits match only as written, so "00" or " 1" fails. Only the letter case of the names
    // is ignored.
    static const struct
    {
        const char* name;
        int type;
    } NAMES[] = {
        {"0", dxUNIVERSE_ARTNET},        {"1", dxUNIVERSE_SACN},        {"2", dxUNIVERSE_SHOWNET},
        {"Art-Net", dxUNIVERSE_ARTNET},  {"ArtNet", dxUNIVERSE_ARTNET}, {"sACN", dxUNIVERSE_SACN},
        {"Shownet", dxUNIVERSE_SHOWNET},
    };
    for (const auto& entry : NAMES)
    {
        if (text.CmpNoCase(entry.name) == 0)
        {
            type = static_cast<unsigned int>(entry.type);
            return true;
        }
    }
    return false;
}

// Printable Latin-1: what the record's name field holds byte for byte and
// what reads back the same; control characters (tab, line breaks) would go
// out as raw bytes and anything beyond Latin-1 as '?'.
bool IsNameCharacter(wxUniChar character)
{
    // Excludes C0 controls below 0x20, DEL (0x7F) and the C1 range 0x80 to 0x9F.
    const wxUniChar::value_type code = character.GetValue();
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

// The reason given for a value that did not pass.
wxString Allowed(const wxString& what)
{
    return wxString::Format(_("allowed: %s"), what);
}

wxString UniverseIDRange(int type)
{
    // Indexed by type, so it is called only with a type that dxUniverse::IsType accepts (see
    // CheckUniverseID).
    const wxString names[] = {"Art-Net", "sACN", "Shownet"};
    return wxString::Format(_("a whole number from %u to %u for %s"), dxUniverse::GetMinID(type),
                            dxUniverse::GetMaxID(type), names[type]);
}

wxString AllowedText(Field field)
{
    // The default covers DHCP_SERVER_ENABLED and REMOTE_ENABLED.
    switch (field)
    {
    case dxConfigCheck::NAME:
        return wxString::Format(_("at most %zu characters, each a printable Latin-1 character "
                                  "(no tab or line break)"),
                                dxDeviceSettings::NAME_MAX_LENGTH);
    case dxConfigCheck::IP_ADDRESS:
        return _("four numbers from 0 to 255 joined by dots, like 192.168.1.10");
    case dxConfigCheck::SUBNET_MASK:
        return _("four numbers from 0 to 255 joined by dots whose bits are ones, then zeros, "
                 "like 255.255.255.0");
    case dxConfigCheck::LED_ADDRESS:
        return wxString::Format(_("a whole number from 0 to %u (0: status LED)"),
                                dxDeviceSettings::MAX_LED_ADDRESS);
    case dxConfigCheck::PORT1_MODE:
    case dxConfigCheck::PORT2_MODE:
        return _("True (input) or False (output)");
    case dxConfigCheck::PORT1_UNIVERSE_TYPE:
    case dxConfigCheck::PORT2_UNIVERSE_TYPE:
        return _("0 or Art-Net, 1 or sACN, 2 or Shownet");
    case dxConfigCheck::PORT1_UNIVERSE_ID:
    case dxConfigCheck::PORT2_UNIVERSE_ID:
        // Used when there is no known type whose exact range could be named.
        return _("a whole number in the range of the port's universe type");
    default:
        return _("True or False");
    }
}

wxString Join(const wxArrayString& names)
{
    // For example, {"Name", "IP_Address"} joins to "Name, IP_Address"; an empty array gives an
    // empty text.
    wxString text;
    for (const wxString& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The attributes of the fields in element, in the order of the fields.
wxArrayString AttributesOf(const wxString& element)
{
    wxArrayString attributes;
    for (int field = 0; field < dxConfigCheck::FIELD_COUNT; ++field)
    {
        if (NamesOf(static_cast<Field>(field)).element == element)
            attributes.push_back(NamesOf(static_cast<Field>(field)).attribute);
    }
    return attributes;
}

const wxXmlNode* NextElement(const wxXmlNode* node)
{
    // Skips text, comment and other non-element nodes. Returns null when no element follows.
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}
} // namespace

// root must not be null. Every element child other than Pilvo is reported, and only the first
// Pilvo is checked, though all of them are counted.
dxConfigCheck::dxConfigCheck(const wxXmlNode* root)
{
    const wxXmlNode* pilvo = nullptr;
    int count = 0;
    for (const wxXmlNode* child = NextElement(root->GetChildren()); child;
         child = NextElement(child->GetNext()))
    {
        if (child->GetName() != dxPilvoConfig::ELEMENT_NAME)
        {
            Add(child->GetName(), wxString(), _("not part of a Pilvo configuration"));
            continue;
        }
        if (++count == 1)
            pilvo = child;
    }
    if (count > 1)
        Add(dxPilvoConfig::ELEMENT_NAME, wxString(),
            wxString::Format(_("%d elements; a configuration holds one"), count));
    if (!pilvo)
    {
        // A missing Pilvo is the one problem with an empty reason. Nothing else is checked without
        // it.
        Add(dxPilvoConfig::ELEMENT_NAME, wxString(), wxString(), true);
        return;
    }
    CheckPilvo(pilvo);
}

void dxConfigCheck::CheckPilvo(const wxXmlNode* pilvo)
{
    // Attributes on Pilvo itself are always reported, since no field is read from there.
    for (const wxXmlAttribute* attribute = pilvo->GetAttributes(); attribute;
         attribute = attribute->GetNext())
        Add(wxString(dxPilvoConfig::ELEMENT_NAME) + " " + attribute->GetName(),
            attribute->GetValue(), _("not a setting; the settings are in Pilvo's elements"));

    // The elements in the order of the fields, each once.
    wxArrayString elements;
    // Each element is kept once, in the order of its first field, which is also the order of the
    // later reports.
    for (int field = 0; field < FIELD_COUNT; ++field)
    {
        const wxString& element = NamesOf(static_cast<Field>(field)).element;
        if (elements.Index(element) == wxNOT_FOUND)
            elements.push_back(element);
    }
    for (const wxXmlNode* child = NextElement(pilvo->GetChildren()); child;
         child = NextElement(child->GetNext()))
    {
        if (elements.Index(child->GetName()) == wxNOT_FOUND)
            Add(child->GetName(), wxString(),
                wxString::Format(_("not a setting; Pilvo holds %s"), Join(elements)));
    }

    // The texts as written, element by element.
    wxArrayString present;
    for (const wxString& elementName : elements)
    {
        const wxXmlNode* element = nullptr;
        int count = 0;
        for (const wxXmlNode* child = NextElement(pilvo->GetChildren()); child;
             child = NextElement(child->GetNext()))
        {
            // count grows only for matching names, so element is the first match and later
            // duplicates are only counted.
            if (child->GetName() == elementName && ++count == 1)
                element = child;
        }
        if (count > 1)
            Add(elementName, wxString(),
                wxString::Format(_("%d elements; only the first would be read"), count));
        if (!element)
            continue;

        const wxArrayString attributes = AttributesOf(elementName);
        for (int field = 0; field < FIELD_COUNT; ++field)
        {
            const Names& names = NamesOf(static_cast<Field>(field));
            wxString text;
            // GetAttribute leaves text untouched and returns false when the attribute is absent,
            // so m_Texts holds only attributes actually written.
            if (names.element == elementName && element->GetAttribute(names.attribute, &text))
                m_Texts[field] = text;
        }
        for (const wxXmlAttribute* attribute = element->GetAttributes(); attribute;
             attribute = attribute->GetNext())
        {
            if (attributes.Index(attribute->GetName()) == wxNOT_FOUND)
                Add(elementName + " " + attribute->GetName(), attribute->GetValue(),
                    wxString::Format(_("not a setting; %s holds %s"), elementName,
                                     Join(attributes)));
        }
        // Any child element inside a setting element is reported, because settings are read only
        // from attributes.
        for (const wxXmlNode* child = NextElement(element->GetChildren()); child;
             child = NextElement(child->GetNext()))
            Add(elementName + " " + child->GetName(), wxString(),
                wxString::Format(_("not a setting; %s holds %s"), elementName, Join(attributes)));
        // present lists the elements found, which lets the next loop tell a missing attribute from
        // a missing element.
        present.push_back(elementName);
    }

    // The values in the order of the fields, so that the problems are too.
    for (int index = 0; index < FIELD_COUNT; ++index)
    {
        const Field field = static_cast<Field>(index);
        const Names& names = NamesOf(field);
        // m_Texts is complete before this loop starts, so an ID field can see its port's type text
        // even though the type is checked after it. A missing element is reported once, at its
        // first field. This relies on each element's fields being adjacent in the enum.
        if (m_Texts[field])
            CheckValue(field, *m_Texts[field]);
        else if (present.Index(names.element) != wxNOT_FOUND)
            Add(names.element + " " + names.attribute, wxString(), Allowed(AllowedText(field)),
                true);
        else if (index == 0 || NamesOf(static_cast<Field>(index - 1)).element != names.element)
            Add(names.element, wxString(),
                Allowed(wxString::Format(_("an element %s with %s"), names.element,
                                         Join(AttributesOf(names.element)))),
                true);
    }
}

void dxConfigCheck::CheckValue(Field field, const wxString& text)
{
    Value value;
    value.text = text;
    bool passed = false;
    switch (field)
    {
    case NAME:
        // The length is counted in wxString characters, at most NAME_MAX_LENGTH.
        passed = text.length() <= dxDeviceSettings::NAME_MAX_LENGTH &&
                 std::all_of(text.begin(), text.end(), IsNameCharacter);
        break;
    case IP_ADDRESS:
    case SUBNET_MASK:
    {
        std::uint32_t address = 0;
        // value.text is replaced by the re-formatted address, but a failed value is reported below
        // with the text as written.
        passed = field == IP_ADDRESS ? dxIPv4Text::ParseAddress(text, address)
                                     : dxIPv4Text::ParseMask(text, address);
        // "010" is ten: the property gets the address as it reads back.
        value.text = dxPilvo::UInt32ToIPString(address);
        break;
    }
    case LED_ADDRESS:
        // The range is compared only after the text parsed as a decimal, so "abc" fails without
        // reading value.number.
        passed =
            ParseDecimal(text, value.number) && value.number <= dxDeviceSettings::MAX_LED_ADDRESS;
        break;
    case PORT1_UNIVERSE_TYPE:
    case PORT2_UNIVERSE_TYPE:
        passed = ParseUniverseType(text, value.number);
        break;
    case PORT1_UNIVERSE_ID:
    case PORT2_UNIVERSE_ID:
    {
        // The range is the type's: the file's type, or the device's when the
        // file gives none (CheckAgainst).
        const std::optional<wxString>& typeText = m_Texts[TypeFieldOf(field)];
        unsigned int type = 0;
        if (!typeText)
            CheckUniverseID(field, UNTYPED, text);
        else
            CheckUniverseID(
                field, ParseUniverseType(*typeText, type) ? static_cast<int>(type) : INVALID_TYPE,
                text);
        // CheckUniverseID stores the value or reports the problem itself, so the shared code after
        // the switch is skipped.
        return;
    }
    default:
        // The default covers the DHCP, remote and both mode fields.
        passed = ParseBool(text, value.number);
        break;
    }
    if (passed)
        m_Values[field] = value;
    else
        Add(NamesOf(field).element + " " + NamesOf(field).attribute, text,
            Allowed(AllowedText(field)));
}

void dxConfigCheck::CheckUniverseID(Field idField, int type, const wxString& text)
{
    const Names& names = NamesOf(idField);
    unsigned int id = 0;
    const bool isNumber = ParseDecimal(text, id);
    if (dxUniverse::IsType(type))
    {
        // The stored Value keeps the text as written alongside its number.
        if (isNumber && id >= dxUniverse::GetMinID(type) && id <= dxUniverse::GetMaxID(type))
            m_Values[idField] = Value{text, id};
        else
            Add(names.element + " " + names.attribute, text, Allowed(UniverseIDRange(type)));
        return;
    }
    // Without a type to check against, at least a number of some type's range.
    if (!isNumber || id > dxUniverse::SACN_MAX_ID)
        Add(names.element + " " + names.attribute, text, Allowed(AllowedText(idField)));
    else if (type == UNTYPED)
        m_UntypedIDs[IsPort1(idField) ? 0 : 1] = text;
}

void dxConfigCheck::CheckAgainst(const dxPilvo& base)
{
    // The types come from base, not from the file. The file gave none for these ports, or their
    // IDs would not be held.
    const std::array<int, 2> types = {base.m_Port1UniverseType.GetValue(),
                                      base.m_Port2UniverseType.GetValue()};
    for (int port = 0; port < 2; ++port)
    {
        if (!m_UntypedIDs[port])
            continue;
        const wxString text = *m_UntypedIDs[port];
        // Cleared before the recheck, so calling CheckAgainst a second time finds nothing held.
        m_UntypedIDs[port].reset();
        CheckUniverseID(port == 0 ? PORT1_UNIVERSE_ID : PORT2_UNIVERSE_ID, types[port], text);
    }
}

// Only fields in m_Values are touched; every other property keeps pilvo's value.
void dxConfigCheck::ApplyTo(dxPilvo& pilvo) const
{
    for (int index = 0; index < FIELD_COUNT; ++index)
    {
        const Field field = static_cast<Field>(index);
        // A field that failed, was missing or is still held untyped has no value here.
        if (!m_Values[field])
            continue;
        const Value& value = *m_Values[field];
        bxProperty& property = PropertyOf(pilvo, field);
        // Each cast assumes the property type PropertyOf returns for that field; a field moved to
        // another property type must move to the matching case.
        switch (field)
        {
        case NAME:
        case IP_ADDRESS:
        case SUBNET_MASK:
            // For IP_ADDRESS and SUBNET_MASK this is the re-formatted text from CheckValue.
            static_cast<bxStringProperty&>(property).SetValue(value.text);
            break;
        case LED_ADDRESS:
        case PORT1_UNIVERSE_ID:
        case PORT2_UNIVERSE_ID:
            static_cast<bxUIntProperty&>(property).SetValue(value.number);
            break;
        case PORT1_UNIVERSE_TYPE:
        case PORT2_UNIVERSE_TYPE:
            static_cast<bxEnumProperty&>(property).SetValue(static_cast<int>(value.number));
            break;
        default:
            // ParseBool stored 1 for "True" and 0 for "False".
            static_cast<bxBoolProperty&>(property).SetValue(value.number != 0);
            break;
        }
    }
}

bool dxConfigCheck::HasInvalidValues() const
{
    // Any problem not flagged missing counts as invalid, including stray elements and attributes.
    return std::any_of(m_Problems.begin(), m_Problems.end(),
                       [](const Problem& problem) { return !problem.missing; });
}

bool dxConfigCheck::HasMissingValues() const
{
    return std::any_of(m_Problems.begin(), m_Problems.end(),
                       [](const Problem& problem) { return problem.missing; });
}

void dxConfigCheck::Add(const wxString& where, const wxString& value, const wxString& allowed,
                        bool missing)
{
    // Problems keep the order in which they are found.
    m_Problems.push_back({where, value, allowed, missing});
}

wxString dxConfigCheck::AttributeName(Field field)
{
    return NamesOf(field).attribute;
}

wxString dxConfigCheck::ElementName(Field field)
{
    return NamesOf(field).element;
}
