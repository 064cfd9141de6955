#pragma once

#include <wx/string.h>

#include <vector>

// Routes the toolkit's debug assertions into GoogleTest. While an
// AssertCapture is alive, assertions are recorded for the test to inspect;
// outside of one, any assertion fails the running test.
class AssertCapture
{
public:
    AssertCapture();
    ~AssertCapture();
    AssertCapture(const AssertCapture&) = delete;
    AssertCapture& operator=(const AssertCapture&) = delete;

    // Each entry is the failed condition followed by the message, if any.
    const std::vector<wxString>& Messages() const { return m_Messages; }
    // True when some recorded assertion contains the text.
    bool Saw(const wxString& text) const;

    static void Install();

private:
    static void Handle(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg);

    static AssertCapture* s_Active;
    AssertCapture* m_Outer;
    std::vector<wxString> m_Messages;
};
