/*
 * Tests the label index, which returns, for any text, a pointer to a single stored copy shared by
 * every equal text. Texts are compared case-sensitively and kept in m_Labels in the order they
 * were first asked for. The global LabelIndexList is the instance the program uses.
 */
#include "bxLabelIndexList.h"

#include <gtest/gtest.h>

namespace
{
TEST(LabelIndex, EqualTextsShareOneStoredCopy)
{
    bxLabelIndexList index;
    wxString label = "Pan";
    wxString* first = index.GetLabelIndex(label);
    wxString* second = index.GetLabelIndex(wxString("Pan"));

    EXPECT_EQ(first, second);
    EXPECT_NE(first, &label) << "a copy is stored, not the caller's string";
    EXPECT_EQ(*first, "Pan");
    EXPECT_EQ(index.m_Labels.GetCount(), 1u);
}

TEST(LabelIndex, CaseMattersAndTheEmptyTextIsALabel)
{
    bxLabelIndexList index;
    wxString* lower = index.GetLabelIndex("pan");
    wxString* upper = index.GetLabelIndex("Pan");
    wxString* empty = index.GetLabelIndex("");

    EXPECT_NE(lower, upper);
    EXPECT_NE(empty, nullptr);
    // The empty text is stored like any other and is found again on the next request.
    EXPECT_EQ(index.GetLabelIndex(""), empty);
    ASSERT_EQ(index.m_Labels.GetCount(), 3u);
    EXPECT_EQ(*index.m_Labels.GetFirst()->GetData(), "pan") << "in the order first asked for";
}

TEST(LabelIndex, TheProgramHasOneGlobalIndex)
{
    wxString* tilt = LabelIndexList.GetLabelIndex("Tilt");
    EXPECT_EQ(LabelIndexList.GetLabelIndex("Tilt"), tilt);
}
} // namespace
