#include "bxHidPlatform.h"

#include "bxHidApiPlatform.h"

#include <wx/debug.h>

namespace
{
// The process's platform. Never destroyed at exit: the watch's event-loop
// source belongs to the toolkit, which is cleaned up before static
// destructors would run. It stays reachable from here until the process ends.
bxHidPlatform* s_Platform = nullptr;
} // namespace

bxHidPlatform::~bxHidPlatform() = default;

bool bxHidPlatform::Watch(int vendor, int product, bxHidCallback attach, bxHidCallback detach,
                          void* context)
{
    wxCHECK_MSG(!m_Watching, true, "the watch is set up only once");
    // Stored first: the platform announces devices only after StartWatch
    // returned, but a notice must then find its callbacks.
    m_Attach = attach;
    m_Detach = detach;
    m_Context = context;
    m_Watching = StartWatch(vendor, product);
    if (!m_Watching)
        m_Context = nullptr;
    return m_Watching;
}

void bxHidPlatform::Attached(const std::string& node)
{
    if (m_Context)
        m_Attach(m_Context, 0, this, node);
}

void bxHidPlatform::Removed(const std::string& node)
{
    if (m_Context)
        m_Detach(m_Context, 0, this, node);
}

bxHidPlatform& bxHidPlatform::Get()
{
    if (!s_Platform)
        s_Platform = new bxHidApiPlatform;
    return *s_Platform;
}

std::unique_ptr<bxHidPlatform> bxHidPlatform::Install(std::unique_ptr<bxHidPlatform> platform)
{
    std::unique_ptr<bxHidPlatform> previous(s_Platform);
    s_Platform = platform.release();
    return previous;
}

void bxHidPlatform::Forget(const void* context)
{
    if (s_Platform && s_Platform->m_Context == context)
        s_Platform->m_Context = nullptr;
}
