#pragma once

#include "bxFilterRule.h"
#include "bxObjectWithPropertiesPool.h"

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include <memory>

// Sent by the filter entry controls (bxFilterComboCtrl, bxFilterComboBox) to
// the window that holds them, processed at once: the filter text changed, so
// the receiver asks the control for GetFilteredPool again; or, with the text
// as the event's string, the user handed that text over (Shift+Enter). The
// values come from the toolkit's event-type counter at start-up.
extern const wxEventType bxEVT_FILTER_CHANGED;
extern const wxEventType bxEVT_FILTER_STRING;

// Selects objects of a pool by a short text that a user types, such as
// "Name=spot, Universe>3".
//
// Grammar. A filter text is a list of blocks separated by ","; every block
// must pass (AND). A block is a list of rules separated by "+"; one matching
// rule is enough (OR). A backslash right before a separator makes it an
// ordinary character ("a\,b" searches for "a,b"). Each rule is
// [property] [operator] value, read by the first of these that it contains:
//   "=="  property before the first "=", value after the last "="  equal
//   "!="  property before the first "!", value after the first "=" not equal
//   "="   property before the first "=", value after it            contains
//   "<"   property before the first "<", value after it            less than
//   ">"   property before the first ">", value after it            greater than
//   none  no property, the whole rule is the value                 contains
// Names and values are trimmed. There is no "<=": "Size<=5" is a contains
// test of the property "Size<". Contains ignores case, "==" and "!=" do not;
// "<" and ">" match only when both texts are finite numbers as a whole
// (read in the current locale; "nan" and "inf" are texts).
//
// Each test reads the object's column text of the named property
// (bxObjectWithProperties::GetPropertyColumnStringByName). When that text
// is empty and the name is an alias (compared ignoring case), the aliased
// property is read instead. A rule without a property name searches the
// aliased properties, their texts joined without a separator.
//
// An empty filter text keeps every object; an empty block (",,", a leading
// comma, a block of blanks) keeps none. Up to ten rules per block count.
//
// Lists and lifetimes: the filter never owns objects. Its own result list
// (GetObjectPool(text)) is emptied and refilled by every filtering into it
// and lives as long as the filter. The filter must not outlive its source
// list. One filter serves one caller at a time (the rules are its scratch
// state); everything runs on the GUI thread.
class bxFilter
{
public:
    // `sourcePool` is the list filtered (usually a pool's GetPool()); not
    // owned, may be null (then nothing passes, as from an empty list).
    explicit bxFilter(bxObjectWithPropertiesPool* sourcePool);
    ~bxFilter();
    bxFilter(const bxFilter&) = delete;
    bxFilter& operator=(const bxFilter&) = delete;

    // Empties the filter's own list and fills it with the objects that pass.
    void Filter(const wxString& filter);
    // Appends to `pool` the source objects that pass, in source order. The
    // list is not emptied first: objects already in it are tested too, and
    // those that fail are taken out (none is deleted). Filtering the source
    // list into itself keeps each passing object once. Null does nothing.
    void Filter(bxObjectWithPropertiesPool* pool, const wxString& filter);
    // Filter(filter), then the filter's own list: valid until the next
    // filtering into it or the filter's destruction; never delete it.
    bxObjectWithPropertiesPool* GetObjectPool(const wxString& filter);
    // The same as Filter(pool, filter).
    void GetObjectPool(bxObjectWithPropertiesPool* pool, const wxString& filter);
    // Filter(filter), then the first object that passes, or null.
    bxObjectWithProperties* GetObject(const wxString& filter);

    // Lets `alias` stand for `propertyName` and adds the property to those a
    // rule without a property name searches. A property keeps its first
    // alias: a second AddAlias for it does nothing.
    void AddAlias(const wxString& alias, const wxString& propertyName);
    // Removes the property's alias when it is `alias` (exact); otherwise
    // nothing. The two lists stay paired entry by entry.
    void RemoveAlias(const wxString& alias, const wxString& propertyName);
    void RemoveAllAlias();

    // Parses one block (no comma level: a "," is an ordinary character here)
    // into m_Rules; returns the number of rules, 0 to 10.
    int GenerateFilterRules(const wxString& block);
    // True when at least one of the first m_RuleCount rules matches the
    // object; false with no rules.
    bool TestObject(bxObjectWithProperties* object);
    // The object's column text of a property, by name or, when that is
    // empty, by alias.
    wxString GetPropertyString(bxObjectWithProperties* object, const wxString& name);

    // Splits at `separator`, honouring "\" before it; each part trimmed.
    // "a,,b" gives three parts; an empty text gives none; a part left open
    // by a final backslash is dropped.
    static wxArrayString DivideInBlocks(const wxString& text, wchar_t separator);

    bxObjectWithPropertiesPool* m_SourcePool; // not owned
    bxObjectWithPropertiesPool m_FilteredPool;
    // The block last parsed, as GenerateFilterRules or Filter left it.
    int m_RuleCount = 0;
    // Parallel lists: m_Aliases[i] is the alias of m_AliasProperties[i].
    wxArrayString m_AliasProperties;
    wxArrayString m_Aliases;
    bxFilterRule m_Rules[10];

private:
    class Compiled;
    void FilterInto(bxObjectWithPropertiesPool* pool, const wxString& filter);

    // m_Rules with their values prepared for testing; remade whenever the
    // rules or aliases it was made from have changed.
    std::unique_ptr<Compiled> m_Compiled;
};
