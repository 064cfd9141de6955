/*
 * Checks that bxMessageBox::Show passes its text, caption and style to a handler installed with
 * SetHandler and returns that handler's answer, and that SetHandler hands back the handler it
 * replaces.
 */
#include "bxMessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, HandlerSeesTextAndCaptionAndCanBeRestored)
{
    wxString seenText, seenCaption;
    long seenStyle = 0;
    auto previous = bxMessageBox::SetHandler(
        [&](const wxString& text, const wxString& caption, long style, wxWindow*)
        {
            seenText = text;
            seenCaption = caption;
            seenStyle = style;
            return wxYES;
        });

    EXPECT_EQ(bxMessageBox::Show("Are you sure?", "Question", wxYES_NO), wxYES);
    EXPECT_EQ(seenText, "Are you sure?");
    EXPECT_EQ(seenCaption, "Question");
    EXPECT_EQ(seenStyle, wxYES_NO);

    // Putting the previous handler back returns this test's lambda, which must be non-empty.
    auto mine = bxMessageBox::SetHandler(previous);
    EXPECT_TRUE(static_cast<bool>(mine));
}
