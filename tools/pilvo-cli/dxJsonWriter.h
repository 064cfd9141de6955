#pragma once

#include <string>
#include <vector>

// A JSON document written front to back, for pilvo-cli's --json output:
// members in the order they are written, indented by two spaces, ending in a
// line break. Strings are UTF-8 and escaped as JSON requires. The caller
// pairs the Begin and End calls and gives each member of an object a Key.
class dxJsonWriter
{
public:
    dxJsonWriter& BeginObject();
    dxJsonWriter& EndObject();
    dxJsonWriter& BeginArray();
    dxJsonWriter& EndArray();
    dxJsonWriter& Key(const std::string& key);
    dxJsonWriter& String(const std::string& value);
    dxJsonWriter& Number(long long value);
    dxJsonWriter& Bool(bool value);
    dxJsonWriter& Null();

    // The document; complete once every Begin has had its End.
    std::string Text() const { return m_Text + "\n"; }

    static std::string Quote(const std::string& text);

private:
    // Separates and indents a value, unless it follows its key.
    void BeforeValue();
    dxJsonWriter& Begin(char bracket);
    dxJsonWriter& End(char bracket);

    std::string m_Text;
    // Per open object or array: whether it has a member yet.
    std::vector<bool> m_HasMembers;
    bool m_AfterKey = false;
};
