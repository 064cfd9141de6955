/*
 * Builds a JSON document in m_Text, one call at a time. Every call that writes a value runs
 * BeforeValue first, which adds the comma, line break and indentation, except directly after Key.
 * m_HasMembers is a stack with one entry per open object or array, recording whether it has a
 * member yet. End uses it to decide whether the closing bracket goes on its own indented line, so
 * an empty container comes out as "{}" or "[]".
 */
#include "dxJsonWriter.h"

#include <cstdio>

dxJsonWriter& dxJsonWriter::BeginObject()
{
    return Begin('{');
}

dxJsonWriter& dxJsonWriter::EndObject()
{
    return End('}');
}

dxJsonWriter& dxJsonWriter::BeginArray()
{
    return Begin('[');
}

dxJsonWriter& dxJsonWriter::EndArray()
{
    return End(']');
}

// Setting m_AfterKey makes the next value's BeforeValue skip the separator, so the value stays on
// the key's line after ": ".
dxJsonWriter& dxJsonWriter::Key(const std::string& key)
{
    BeforeValue();
    m_Text += Quote(key) + ": ";
    m_AfterKey = true;
    return *this;
}

dxJsonWriter& dxJsonWriter::String(const std::string& value)
{
    BeforeValue();
    m_Text += Quote(value);
    return *this;
}

dxJsonWriter& dxJsonWriter::Number(long long value)
{
    BeforeValue();
    m_Text += std::to_string(value);
    return *this;
}

dxJsonWriter& dxJsonWriter::Bool(bool value)
{
    BeforeValue();
    m_Text += value ? "true" : "false";
    return *this;
}

dxJsonWriter& dxJsonWriter::Null()
{
    BeforeValue();
    m_Text += "null";
    return *this;
}

std::string dxJsonWriter::Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (const char character : text)
    {
        switch (character)
        {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20)
            {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04x",
                              static_cast<unsigned int>(static_cast<unsigned char>(character)));
                quoted += escape;
            }
            else
                quoted += character;
        }
    }
    return quoted + "\"";
}

void dxJsonWriter::BeforeValue()
{
    if (m_AfterKey)
    {
        m_AfterKey = false;
        return;
    }
    // A value outside any container gets no separator or indentation.
    if (m_HasMembers.empty())
        return;
    if (m_HasMembers.back())
        m_Text += ",";
    m_HasMembers.back() = true;
    // Two spaces per open level: a member of an object inside an array is indented four spaces.
    m_Text += "\n" + std::string(2 * m_HasMembers.size(), ' ');
}

dxJsonWriter& dxJsonWriter::Begin(char bracket)
{
    BeforeValue();
    m_Text += bracket;
    m_HasMembers.push_back(false);
    return *this;
}

dxJsonWriter& dxJsonWriter::End(char bracket)
{
    // Needs a matching Begin, so m_HasMembers must not be empty here.
    const bool hadMembers = m_HasMembers.back();
    m_HasMembers.pop_back();
    if (hadMembers)
        m_Text += "\n" + std::string(2 * m_HasMembers.size(), ' ');
    m_Text += bracket;
    return *this;
}
