// GoogleTest main for tests that need the toolkit: boots a real wxApp on the
// display given in DISPLAY (tests run under tests/support/with-display).
#include "AssertCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace
{
class TestApp : public wxApp
{
public:
    // The default OnInit parses the command line, which holds GoogleTest's flags.
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    // A wxLogWarning would otherwise open a modal dialog and hang the run.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    AssertCapture::Install();

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
