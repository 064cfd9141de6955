#include "RealMessageBoxKey.h"

#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// The screen rectangle of the viewable top-level window titled `title`.
bool FindWindowTitled(const wxString& title, wxRect* rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count))
    {
        for (unsigned int i = count; i-- > 0 && !found;)
        {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name)
            {
                if (wxString::FromUTF8(name) == title)
                {
                    *rect = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
                    found = true;
                }
                XFree(name);
            }
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}
} // namespace

RealMessageBoxKey::RealMessageBoxKey(const wxString& caption, int key)
    : m_Caption(caption), m_Key(key)
{
    m_Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Try(); });
    Register();
}

RealMessageBoxKey::~RealMessageBoxKey()
{
    m_Timer.Stop();
}

int RealMessageBoxKey::Enter(wxDialog*)
{
    ++m_Shown;
    // The timer runs in the box's own modal loop.
    m_Timer.Start(50);
    return wxID_NONE;
}

void RealMessageBoxKey::Exit(wxDialog*)
{
    m_Timer.Stop();
}

// Pressed again on every tick until the box is gone: a key that came before
// the box had the keyboard does nothing to it.
void RealMessageBoxKey::Try()
{
    wxRect rect;
    if (!FindWindowTitled(m_Caption, &rect))
        return;
    wxUIActionSimulator input;
    input.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    input.Char(m_Key);
}
