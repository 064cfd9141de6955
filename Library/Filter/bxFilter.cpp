#include "bxFilter.h"

#include "bxVariantConversion.h"

#include <cwctype>
#include <string>
#include <unordered_set>
#include <vector>

const wxEventType bxEVT_FILTER_CHANGED = wxNewEventType();
const wxEventType bxEVT_FILTER_STRING = wxNewEventType();

namespace
{
// Where to read a property's text: its own name first, then, while the text
// is empty, the properties whose alias equals the name ignoring case.
struct Lookup
{
    wxString name;
    std::vector<wxString> aliased;
};

Lookup MakeLookup(const wxString& name, const wxArrayString& aliasProperties,
                  const wxArrayString& aliases)
{
    Lookup lookup{name, {}};
    for (size_t i = 0; i < aliases.size() && i < aliasProperties.size(); ++i)
        if (aliases[i].CmpNoCase(name) == 0)
            lookup.aliased.push_back(aliasProperties[i]);
    return lookup;
}

wxString Read(bxObjectWithProperties* object, const Lookup& lookup)
{
    wxString text = object->GetPropertyColumnStringByName(lookup.name);
    for (size_t i = 0; text.empty() && i < lookup.aliased.size(); ++i)
        text = object->GetPropertyColumnStringByName(lookup.aliased[i]);
    return text;
}

// A rule ready for testing: value lower-cased or read as a number once, the
// properties to read resolved against the aliases once.
struct Rule
{
    int operation;
    wxString value; // lower-cased for contains
    bool valueIsNumber;
    double number;
    // One lookup for a named rule; one per aliased property for a rule
    // without a name, whose texts are joined.
    std::vector<Lookup> lookups;
};

Rule Prepare(const bxFilterRule& rule, const wxArrayString& aliasProperties,
             const wxArrayString& aliases)
{
    Rule prepared{rule.m_Operation, rule.m_Value, false, 0, {}};
    if (prepared.operation == bxFILTER_CONTAINS)
        prepared.value.MakeLower();
    prepared.valueIsNumber = bxTextToNumber(rule.m_Value, &prepared.number);
    if (!rule.m_PropertyName.empty())
        prepared.lookups.push_back(MakeLookup(rule.m_PropertyName, aliasProperties, aliases));
    else
        for (const wxString& property : aliasProperties)
            prepared.lookups.push_back(MakeLookup(property, aliasProperties, aliases));
    return prepared;
}

// `lowered` is scratch space kept between calls, so that lower-casing the
// text does not allocate for every object.
bool ContainsIgnoringCase(const wxString& text, const wxString& loweredValue, std::wstring& lowered)
{
    if (loweredValue.empty())
        return true;
    lowered.assign(text.wc_str(), text.length());
    for (wchar_t& c : lowered)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lowered.find(loweredValue.wc_str(), 0, loweredValue.length()) != std::wstring::npos;
}

bool Matches(const Rule& rule, const wxString& text, std::wstring& scratch)
{
    switch (rule.operation)
    {
    case bxFILTER_CONTAINS:
        return ContainsIgnoringCase(text, rule.value, scratch);
    case bxFILTER_EQUAL:
        return text == rule.value;
    case bxFILTER_NOT_EQUAL:
        return text != rule.value;
    case bxFILTER_LESS:
    case bxFILTER_GREATER:
    {
        double number = 0;
        if (!rule.valueIsNumber || !bxTextToNumber(text, &number))
            return false;
        return rule.operation == bxFILTER_LESS ? number < rule.number : number > rule.number;
    }
    default:
        return false;
    }
}

bxFilterRule ParseRule(const wxString& text)
{
    bxFilterRule rule;
    const auto split = [&](wxUniChar nameEnd, size_t valueStart, int operation)
    {
        rule.m_PropertyName = text.BeforeFirst(nameEnd);
        rule.m_Value = text.Mid(valueStart);
        rule.m_Operation = operation;
    };
    if (text.Contains("=="))
        split('=', text.rfind('=') + 1, bxFILTER_EQUAL);
    else if (text.Contains("!="))
        split('!', text.find('=') + 1, bxFILTER_NOT_EQUAL);
    else if (text.Contains("="))
    {
        split('=', text.find('=') + 1, bxFILTER_CONTAINS);
        rule.m_Value.MakeLower();
    }
    else if (text.Contains("<"))
        split('<', text.find('<') + 1, bxFILTER_LESS);
    else if (text.Contains(">"))
        split('>', text.find('>') + 1, bxFILTER_GREATER);
    else
        rule.m_Value = text;
    rule.m_PropertyName.Trim(true).Trim(false);
    rule.m_Value.Trim(true).Trim(false);
    return rule;
}

bool SameRule(const bxFilterRule& a, const bxFilterRule& b)
{
    return a.m_Operation == b.m_Operation && a.m_PropertyName == b.m_PropertyName &&
           a.m_Value == b.m_Value;
}
} // namespace

// One block's rules, prepared; remembers what it was made from so that
// TestObject can tell when m_Rules or the aliases have been changed since.
class bxFilter::Compiled
{
public:
    Compiled(const bxFilterRule* rules, int count, const wxArrayString& aliasProperties,
             const wxArrayString& aliases)
        : m_Source(rules, rules + count), m_AliasProperties(aliasProperties), m_Aliases(aliases)
    {
        for (const bxFilterRule& rule : m_Source)
            m_Rules.push_back(Prepare(rule, aliasProperties, aliases));
    }

    bool IsFor(const bxFilterRule* rules, int count, const wxArrayString& aliasProperties,
               const wxArrayString& aliases) const
    {
        if (static_cast<size_t>(count) != m_Source.size() || aliasProperties != m_AliasProperties ||
            aliases != m_Aliases)
            return false;
        for (int i = 0; i < count; ++i)
            if (!SameRule(rules[i], m_Source[i]))
                return false;
        return true;
    }

    // At least one rule matches; every rule is evaluated in order, as a
    // column text may come from an override with its own logic.
    bool Test(bxObjectWithProperties* object)
    {
        bool matched = false;
        for (const Rule& rule : m_Rules)
        {
            wxString text;
            if (rule.lookups.size() == 1)
                text = Read(object, rule.lookups.front());
            else
                for (const Lookup& lookup : rule.lookups)
                    text += Read(object, lookup);
            if (Matches(rule, text, m_Scratch))
                matched = true;
        }
        return matched;
    }

    bool IsEmpty() const { return m_Rules.empty(); }

private:
    std::vector<bxFilterRule> m_Source;
    wxArrayString m_AliasProperties;
    wxArrayString m_Aliases;
    std::vector<Rule> m_Rules;
    std::wstring m_Scratch;
};

bxFilter::bxFilter(bxObjectWithPropertiesPool* sourcePool) : m_SourcePool(sourcePool) {}

bxFilter::~bxFilter()
{
    m_FilteredPool.Clear();
}

void bxFilter::Filter(const wxString& filter)
{
    m_FilteredPool.Clear();
    FilterInto(&m_FilteredPool, filter);
}

void bxFilter::Filter(bxObjectWithPropertiesPool* pool, const wxString& filter)
{
    if (pool)
        FilterInto(pool, filter);
}

bxObjectWithPropertiesPool* bxFilter::GetObjectPool(const wxString& filter)
{
    Filter(filter);
    return &m_FilteredPool;
}

void bxFilter::GetObjectPool(bxObjectWithPropertiesPool* pool, const wxString& filter)
{
    Filter(pool, filter);
}

bxObjectWithProperties* bxFilter::GetObject(const wxString& filter)
{
    Filter(filter);
    return m_FilteredPool.IsEmpty() ? nullptr : m_FilteredPool.GetFirst()->GetData();
}

void bxFilter::FilterInto(bxObjectWithPropertiesPool* pool, const wxString& filter)
{
    // Every block must pass. Each object is tested against all blocks at
    // once, which gives what appending every object and then taking out the
    // failures block by block gives, without making a node for each failure.
    std::vector<Compiled> blocks;
    for (const wxString& block : DivideInBlocks(filter, ','))
    {
        GenerateFilterRules(block);
        blocks.emplace_back(m_Rules, m_RuleCount, m_AliasProperties, m_Aliases);
    }
    const auto passes = [&blocks](bxObjectWithProperties* object)
    {
        for (Compiled& block : blocks)
            if (!block.Test(object))
                return false;
        return true;
    };

    using Node = bxObjectWithPropertiesPool::Node;
    if (pool == m_SourcePool)
    {
        // Into itself: appending the source to itself would never end. Keep
        // each passing object once, in order.
        std::unordered_set<bxObjectWithProperties*> seen;
        for (Node* node = pool->GetFirst(); node;)
        {
            Node* next = node->GetNext();
            if (!seen.insert(node->GetData()).second || !passes(node->GetData()))
                pool->DeleteNode(node);
            node = next;
        }
        return;
    }

    for (Node* node = pool->GetFirst(); node;)
    {
        Node* next = node->GetNext();
        if (!passes(node->GetData()))
            pool->DeleteNode(node);
        node = next;
    }
    if (!m_SourcePool)
        return;
    for (bxObjectWithProperties* object : *m_SourcePool)
        if (passes(object))
            pool->Append(object);
}

void bxFilter::AddAlias(const wxString& alias, const wxString& propertyName)
{
    if (m_AliasProperties.Index(propertyName, true) != wxNOT_FOUND)
        return;
    m_AliasProperties.Add(propertyName);
    m_Aliases.Add(alias);
}

void bxFilter::RemoveAlias(const wxString& alias, const wxString& propertyName)
{
    // The pair goes together or not at all: GetPropertyString reads the
    // property paired with an alias by position.
    const int at = m_AliasProperties.Index(propertyName, true);
    if (at == wxNOT_FOUND || m_Aliases[at] != alias)
        return;
    m_AliasProperties.RemoveAt(at);
    m_Aliases.RemoveAt(at);
}

void bxFilter::RemoveAllAlias()
{
    m_AliasProperties.Clear();
    m_Aliases.Clear();
}

int bxFilter::GenerateFilterRules(const wxString& block)
{
    for (bxFilterRule& rule : m_Rules)
        rule = bxFilterRule();
    const wxArrayString parts = DivideInBlocks(block, '+');
    const int maxRules = static_cast<int>(sizeof(m_Rules) / sizeof(m_Rules[0]));
    m_RuleCount = 0;
    for (const wxString& part : parts)
    {
        if (m_RuleCount == maxRules)
            break;
        m_Rules[m_RuleCount++] = ParseRule(part);
    }
    return m_RuleCount;
}

bool bxFilter::TestObject(bxObjectWithProperties* object)
{
    if (m_RuleCount < 1)
        return false;
    if (!m_Compiled || !m_Compiled->IsFor(m_Rules, m_RuleCount, m_AliasProperties, m_Aliases))
        m_Compiled = std::make_unique<Compiled>(m_Rules, m_RuleCount, m_AliasProperties, m_Aliases);
    return m_Compiled->Test(object);
}

wxString bxFilter::GetPropertyString(bxObjectWithProperties* object, const wxString& name)
{
    return Read(object, MakeLookup(name, m_AliasProperties, m_Aliases));
}

wxArrayString bxFilter::DivideInBlocks(const wxString& text, wchar_t separator)
{
    wxArrayString blocks;
    wxString pending;
    size_t start = 0;
    const size_t length = text.length();
    while (start < length)
    {
        const size_t at = text.find(separator, start);
        const size_t end = (at == wxString::npos) ? length : at;
        wxString segment = text.substr(start, end - start);
        start = (at == wxString::npos) ? length : at + 1;
        if (!segment.empty() && segment.Last() == '\\')
        {
            // An escaped separator stays in the text as that character.
            segment.RemoveLast();
            pending << segment << separator;
            continue;
        }
        pending << segment;
        blocks.Add(pending.Trim(true).Trim(false));
        pending.clear();
    }
    return blocks;
}
