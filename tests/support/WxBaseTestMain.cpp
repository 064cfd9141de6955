// GoogleTest main for tests that need the toolkit's base but no display:
// strings, lists, events and their queues, XML. No GTK is started, so these
// tests run anywhere, without Xvfb.
#include "AssertCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);

    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
    {
        std::fprintf(stderr, "cannot start the toolkit's base\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    AssertCapture::Install();

    return RUN_ALL_TESTS();
}
