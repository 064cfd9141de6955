/*
 * Captures stack through s_Active and each one's m_Outer: constructing one pushes it, destroying
 * it restores the outer one, so captures must end in reverse order. The installed handler records
 * into the innermost live capture, or fails the test at the asserting file and line.
 */
#include "AssertCapture.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

AssertCapture* AssertCapture::s_Active = nullptr;

AssertCapture::AssertCapture() : m_Outer(s_Active)
{
    s_Active = this;
}

AssertCapture::~AssertCapture()
{
    s_Active = m_Outer;
}

bool AssertCapture::Saw(const wxString& text) const
{
    for (const wxString& m : m_Messages)
        if (m.Contains(text))
            return true;
    return false;
}

void AssertCapture::Install()
{
    wxSetAssertHandler(&AssertCapture::Handle);
}

void AssertCapture::Handle(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg)
{
    // For example, condition "x > 0" with message "bad" is recorded as "x > 0: bad".
    const wxString text = msg.empty() ? cond : cond + ": " + msg;
    if (s_Active)
    {
        s_Active->m_Messages.push_back(text);
        return;
    }
    ADD_FAILURE_AT(file.utf8_str(), line) << "unexpected assertion in " << func << ": " << text;
}
