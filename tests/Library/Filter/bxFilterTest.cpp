/*
 * Exercises bxFilter at three levels over small in-memory rows: the splitter that cuts text at an
 * unescaped separator, the parser that turns one block into up to ten rules, and the filtering
 * that keeps passing objects in source order. In the grammar, blocks split at commas must all
 * pass, and the rules inside a block are split at "+" and any one of them may pass. A backslash
 * escapes a separator. Aliases, kept as parallel lists of alias and property, let a bare word
 * search the aliased properties joined. Results are compared as ordered lists of each object's
 * Name text.
 */
#include "bxFilter.h"
#include "bxObjectWithProperties.h"
#include "bxStringProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Texts = std::vector<wxString>;

// An object whose properties are plain texts named Name, Type and Universe
// (the names are the labels: no category).
class Row : public bxObjectWithProperties
{
public:
    // Type and universe default to empty so the Empty, Inf and Nan rows can leave Type blank,
    // which the equality and alias tests depend on.
    Row(const wxString& name, const wxString& type = "", const wxString& universe = "")
    {
        AddProperty(m_Name.Init(this, "Name", wxPG_LABEL, 0, name));
        AddProperty(m_Type.Init(this, "Type", wxPG_LABEL, 0, type));
        AddProperty(m_Universe.Init(this, "Universe", wxPG_LABEL, 0, universe));
    }

    bxStringProperty m_Name, m_Type, m_Universe;
};

// Reads each object's "Name" in pool order, so every comparison also checks that filtering keeps
// the source order.
Texts NamesOf(const bxObjectWithPropertiesPool* list)
{
    Texts names;
    for (bxObjectWithProperties* object : *list)
        names.push_back(object->GetPropertyStringByName("Name"));
    return names;
}

// Copies into a std::vector so EXPECT_EQ can compare against a brace list and print both sides on
// failure.
Texts ToTexts(const wxArrayString& items)
{
    return Texts(items.begin(), items.end());
}

// --- The splitter of both levels of the grammar -------------------------

struct SplitCase
{
    const char* text;
    Texts blocks;
};

class DivideInBlocks : public ::testing::TestWithParam<SplitCase>
{
};

// Only ',' is passed here; the "a\\+b" case shows that a backslash before another level's
// separator is kept untouched.
TEST_P(DivideInBlocks, SplitsAtUnescapedSeparatorsAndTrims)
{
    EXPECT_EQ(ToTexts(bxFilter::DivideInBlocks(GetParam().text, ',')), GetParam().blocks)
        << GetParam().text;
}

// Blank input still yields one empty block after trimming, while truly empty input yields none.
INSTANTIATE_TEST_SUITE_P(
    Cases, DivideInBlocks,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{" a , b ", {"a", "b"}},
                      SplitCase{"a,,b", {"a", "", "b"}}, // empty blocks count
                      SplitCase{",a", {"", "a"}},        // so does a leading one
                      SplitCase{"a,", {"a"}},            // nothing after the last comma
                      SplitCase{"a\\,b", {"a,b"}},       // an escaped separator stays
                      SplitCase{"a\\,b,c", {"a,b", "c"}},
                      SplitCase{"a,b\\", {"a"}},     // a block left open is dropped
                      SplitCase{"a\\+b", {"a\\+b"}}, // only this level's separator
                      SplitCase{"   ", {""}}));

// --- Parsing one rule -----------------------------------------------------

struct RuleCase
{
    const char* text;
    const char* name;
    const char* value;
    int operation;
};

class RuleParsing : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(RuleParsing, FindsNameOperatorAndValue)
{
    bxFilter filter(nullptr);
    // Each case must parse to exactly one rule; the fields are then read straight from m_Rules[0].
    ASSERT_EQ(filter.GenerateFilterRules(GetParam().text), 1);
    EXPECT_EQ(filter.m_Rules[0].m_PropertyName, GetParam().name);
    EXPECT_EQ(filter.m_Rules[0].m_Value, GetParam().value);
    EXPECT_EQ(filter.m_Rules[0].m_Operation, GetParam().operation);
}

// A single "=" means contains and lowercases the value (" Name = SPOT " gives "spot"), while "=="
// keeps the case. "<=" is no operator, so "Size<=5" splits at the "=" into the name "Size<".
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleParsing,
    ::testing::Values(RuleCase{"spot", "", "spot", bxFILTER_CONTAINS},
                      RuleCase{"Spot Light", "", "Spot Light", bxFILTER_CONTAINS},
                      RuleCase{" Name = SPOT ", "Name", "spot", bxFILTER_CONTAINS},
                      RuleCase{"Name==SPOT", "Name", "SPOT", bxFILTER_EQUAL},
                      RuleCase{"Name==a=b", "Name", "b", bxFILTER_EQUAL}, // after the last "="
                      RuleCase{"Name!=Spot", "Name", "Spot", bxFILTER_NOT_EQUAL},
                      RuleCase{"Name!=a=b", "Name", "a=b", bxFILTER_NOT_EQUAL},
                      RuleCase{"Universe<3", "Universe", "3", bxFILTER_LESS},
                      RuleCase{"Universe>3", "Universe", "3", bxFILTER_GREATER},
                      RuleCase{"Size<=5", "Size<", "5", bxFILTER_CONTAINS}, // no "<="
                      RuleCase{"=x", "", "x", bxFILTER_CONTAINS},
                      RuleCase{"Name=", "Name", "", bxFILTER_CONTAINS}));

// Eleven blocks give ten rules, so "k" is dropped. At this level the escaped "+" is unescaped to
// "a+b", unlike the comma-level splitter, which keeps the backslash. Parsing empty text clears the
// old values too.
TEST(RuleBlocks, UpToTenRulesCountAndAnEmptyBlockHasNone)
{
    bxFilter filter(nullptr);
    EXPECT_EQ(filter.GenerateFilterRules("a+b+c+d+e+f+g+h+i+j+k"), 10);
    EXPECT_EQ(filter.m_Rules[9].m_Value, "j");
    EXPECT_EQ(filter.GenerateFilterRules("a\\+b"), 1);
    EXPECT_EQ(filter.m_Rules[0].m_Value, "a+b");
    EXPECT_EQ(filter.GenerateFilterRules(""), 0);
    EXPECT_TRUE(filter.m_Rules[0].m_Value.empty()) << "every rule is reset";
}

// --- Filtering a list -----------------------------------------------------

class FilterTest : public ::testing::Test
{
protected:
    // The append order fixes the order that every expected list must follow.
    FilterTest()
    {
        for (Row* row : {&spot1, &wash, &dimmer, &half, &text, &empty, &inf, &nan})
            source.Append(row);
    }

    Texts Names(const wxString& text) { return NamesOf(filter.GetObjectPool(text)); }

    // The Universe texts cover an integer, a decimal, a non-number, an empty text and the words
    // "inf" and "nan"; the Type texts differ in case ("Spot" against "spot") for the equality
    // tests.
    Row spot1{"Spotlight 1", "Spot", "4"};
    Row wash{"Wash", "LED", "3"};
    Row dimmer{"Dim", "Dimmer", "12"};
    Row half{"Half", "spot", "3.5"};
    Row text{"Text", "Spo", "abc"};
    Row empty{"Empty", "", ""};
    Row inf{"Inf", "", "inf"};
    Row nan{"Nan", "", "nan"};
    bxObjectWithPropertiesPool source;
    // Declared after source, so the pointer it is given refers to a member that is already
    // constructed.
    bxFilter filter{&source};
};

struct MatchCase
{
    const char* filter;
    Texts expected;
};

class FilterMatches : public FilterTest, public ::testing::WithParamInterface<MatchCase>
{
};

TEST_P(FilterMatches, KeepsThePassingObjectsInSourceOrder)
{
    EXPECT_EQ(Names(GetParam().filter), GetParam().expected) << GetParam().filter;
}

// "Universe>3" compares numbers: "12" passes although it sorts before "3" as text. Rows whose
// Universe is no number ("abc", empty, "inf", "nan") fail both < and >. An empty contains value
// matches everything, and an empty equal value matches only empty Type texts.
INSTANTIATE_TEST_SUITE_P(
    Operators, FilterMatches,
    ::testing::Values(
        MatchCase{"Name=SPOT", {"Spotlight 1"}}, // contains ignores case
        MatchCase{"Type==spot", {"Half"}},       // equality does not
        MatchCase{"Type!=spot", {"Spotlight 1", "Wash", "Dim", "Text", "Empty", "Inf", "Nan"}},
        MatchCase{"Universe>3", {"Spotlight 1", "Dim", "Half"}}, // numbers, not texts
        MatchCase{"Universe<4", {"Wash", "Half"}},
        MatchCase{"Universe>-1e9", {"Spotlight 1", "Wash", "Dim", "Half"}},
        MatchCase{"Type=", {"Spotlight 1", "Wash", "Dim", "Half", "Text", "Empty", "Inf", "Nan"}},
        MatchCase{"Type==", {"Empty", "Inf", "Nan"}},
        MatchCase{"Colour==",
                  {"Spotlight 1", "Wash", "Dim", "Half", "Text", "Empty", "Inf",
                   "Nan"}}, // a property no object has reads as empty
        MatchCase{"Colour=x", {}}));

// "Name=a+Name=i, Type==Dimmer": Dim passes because its name holds "i" and its type equals Dimmer.
// "Universe>3.9" keeps 4 but drops Half's 3.5. In the eleven-rule case "Name=d" is ignored, which
// is why Dim, holding none of the first ten letters, is missing.
INSTANTIATE_TEST_SUITE_P(
    Grammar, FilterMatches,
    ::testing::Values(
        MatchCase{"", {"Spotlight 1", "Wash", "Dim", "Half", "Text", "Empty", "Inf", "Nan"}},
        MatchCase{"Name=a+Name=i, Type==Dimmer", {"Dim"}}, // OR inside, AND between
        MatchCase{"Type=spo, Universe>3.9", {"Spotlight 1"}},
        MatchCase{"Type=spo,,Universe>3", {}},                   // an empty block fails all
        MatchCase{",Type=spo", {}}, MatchCase{"Type=spo, ", {}}, // so does a blank one
        MatchCase{"Name=\\,x", {}},                              // searches ",x"
        MatchCase{"Name=\\,",
                  {"Spotlight 1", "Wash", "Dim", "Half", "Text", "Empty", "Inf",
                   "Nan"}}, // the block left open is dropped: no block at all
        MatchCase{"Name=w+Name=h+Name=e+Name=x+Name=q+Name=z+Name=y+Name=v+Name=u+Name=j+Name=d",
                  {"Spotlight 1", "Wash", "Half", "Text", "Empty"}})); // the eleventh is ignored

// "inf" and "nan" are not finite, so neither value takes part in a numeric comparison, yet "=="
// still matches "nan" as text.
INSTANTIATE_TEST_SUITE_P(
    OnlyFiniteNumbersAreNumbers, FilterMatches,
    ::testing::Values(MatchCase{"Universe>1000", {}}, // "inf" is a text
                      MatchCase{"Universe<0", {}}, MatchCase{"Universe>nan", {}},
                      MatchCase{"Universe<inf", {}},
                      MatchCase{"Universe==nan", {"Nan"}})); // but still a text to compare

// With aliases N and T, a bare word searches Name followed by Type with no separator. "spot" finds
// "Spotlight 1" through Name and Half through its type "spot"; "tSpo" matches "TextSpo" ignoring
// case.
TEST_F(FilterTest, ABareWordSearchesTheAliasedPropertiesJoined)
{
    filter.AddAlias("N", "Name");
    filter.AddAlias("T", "Type");

    EXPECT_EQ(Names("spot"), (Texts{"Spotlight 1", "Half"}));
    // "Dim" + "Dimmer" joined without a separator reads "DimDimmer".
    EXPECT_EQ(Names("mdi"), (Texts{"Dim"}));
    EXPECT_EQ(Names("tSpo"), (Texts{"Text"}));
}

// With no aliases the joined text is empty. Only an empty value, as "=" parses to, can then pass.
TEST_F(FilterTest, WithoutAliasesABareWordMatchesOnlyWhenEmpty)
{
    EXPECT_EQ(Names("spot"), (Texts{}));
    filter.GenerateFilterRules("=");
    EXPECT_TRUE(filter.TestObject(&wash));
}

// With "type" aliased to Universe, Inf has an empty Type, so "Type==inf" reads its Universe and
// passes. Spotlight 1 has Type "Spot", so its Universe "4" is never read and "Type==4" finds
// nothing.
TEST_F(FilterTest, AnAliasStandsForItsPropertyIgnoringCase)
{
    filter.AddAlias("N", "Name");
    EXPECT_EQ(Names("n=spot"), (Texts{"Spotlight 1"}));
    EXPECT_EQ(Names("N==Wash"), (Texts{"Wash"}));
    // A property's own text comes first; the alias is read only when empty.
    filter.AddAlias("type", "Universe");
    EXPECT_EQ(Names("Type==inf"), (Texts{"Inf"}));
    EXPECT_EQ(Names("Type==4"), (Texts{}));
}

// A second alias for Name is refused, and RemoveAlias acts only on a matching alias and property
// pair, so both lists stay the same length and in step.
TEST_F(FilterTest, APropertyKeepsItsFirstAliasAndRemovalKeepsThePairs)
{
    filter.AddAlias("N", "Name");
    filter.AddAlias("Other", "Name");
    filter.AddAlias("T", "Type");
    EXPECT_EQ(ToTexts(filter.m_AliasProperties), (Texts{"Name", "Type"}));
    EXPECT_EQ(ToTexts(filter.m_Aliases), (Texts{"N", "T"}));

    filter.RemoveAlias("T", "Name"); // not Name's alias: nothing happens
    EXPECT_EQ(ToTexts(filter.m_Aliases), (Texts{"N", "T"}));
    filter.RemoveAlias("N", "Name");
    EXPECT_EQ(ToTexts(filter.m_AliasProperties), (Texts{"Type"}));
    EXPECT_EQ(ToTexts(filter.m_Aliases), (Texts{"T"}));
    EXPECT_EQ(Names("t==LED"), (Texts{"Wash"}));

    filter.RemoveAllAlias();
    EXPECT_TRUE(filter.m_AliasProperties.empty());
    EXPECT_TRUE(filter.m_Aliases.empty());
}

// TestObject reads m_Rules as they stand: changing a parsed value by hand changes the result
// without parsing again.
TEST_F(FilterTest, TestObjectUsesTheRulesAsTheyStandNow)
{
    EXPECT_FALSE(filter.TestObject(&wash)) << "no rules: nothing passes";
    filter.GenerateFilterRules("Name==Wash");
    EXPECT_TRUE(filter.TestObject(&wash));
    filter.m_Rules[0].m_Value = "Dim";
    EXPECT_FALSE(filter.TestObject(&wash));
    EXPECT_TRUE(filter.TestObject(&dimmer));
    EXPECT_TRUE(filter.GetPropertyString(&dimmer, "Type") == "Dimmer");
}

// mine already holds two rows that are not in source. The expected result keeps Outsider (its type
// contains "spot"), drops Other, and appends the source matches after it.
TEST_F(FilterTest, FilteringIntoACallersListTestsWhatItHoldsAndAppends)
{
    Row outsider("Outsider", "Spot");
    Row other("Other", "LED");
    bxObjectWithPropertiesPool mine;
    mine.Append(&outsider);
    mine.Append(&other);

    filter.GetObjectPool(&mine, "Type=spot");
    filter.Filter(nullptr, "Type=spot");

    EXPECT_EQ(NamesOf(&mine), (Texts{"Outsider", "Spotlight 1", "Half"}));
}

// wash appears twice in source. Filtering with "Type=e" keeps LED and Dimmer, and the result must
// hold each row only once.
TEST_F(FilterTest, FilteringTheSourceIntoItselfEndsWithEachObjectOnce)
{
    source.Append(&wash);
    filter.Filter(&source, "Type=e");
    EXPECT_EQ(NamesOf(&source), (Texts{"Wash", "Dim"}));
}

// Every call returns the same pool pointer, refilled each time, so an earlier result changes under
// the caller. GetObject gives the first match or nullptr.
TEST_F(FilterTest, TheOwnListIsRefilledAndGetObjectGivesItsFirst)
{
    bxObjectWithPropertiesPool* first = filter.GetObjectPool("Type=spot");
    EXPECT_EQ(filter.GetObjectPool("Name=wash"), first);
    EXPECT_EQ(NamesOf(first), (Texts{"Wash"}));
    EXPECT_EQ(filter.GetObject("Universe>10"), &dimmer);
    EXPECT_EQ(filter.GetObject("Universe>100"), nullptr);
    EXPECT_EQ(filter.m_RuleCount, 1) << "the last block stays parsed";
}

// With a null source both calls must still return: an empty pool and a null object.
TEST(FilterWithoutSource, KeepsNothingAndDoesNotCrash)
{
    bxFilter filter(nullptr);
    EXPECT_TRUE(filter.GetObjectPool("")->IsEmpty());
    EXPECT_EQ(filter.GetObject(""), nullptr);
}
} // namespace
