#pragma once

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>

// Runs the event loop until done() holds or `seconds` passed (the sanitizer
// build is slow); returns done(). Timers, pending events and input from the
// X server are delivered meanwhile, as in the program's own loop.
inline bool RunLoopUntil(const std::function<bool()>& done, int seconds = 5)
{
    if (done())
        return true;
    wxEventLoop loop;
    wxTimer timer;
    int ticks = seconds * 200;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (done() || --ticks <= 0)
                       loop.Exit();
               });
    timer.Start(5);
    loop.Run();
    return done();
}
