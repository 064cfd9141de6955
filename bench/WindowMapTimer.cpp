// Starts a program and prints how many microseconds pass until its first
// top-level window is mapped on the X display: the time a user waits for the
// window to appear. bench/wizard-startup runs it for the wizard and for a
// bare toolkit frame (StartupFloor) in turn.
//
//   WindowMapTimer PROGRAM [ARGUMENTS...]
//
// The program is ended (SIGTERM) once its window is mapped. Exit status 1
// when no window was mapped within 20 seconds.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: WindowMapTimer PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    // A server busy with the previous run's clients going away may refuse a
    // connection for a moment.
    Display* display = nullptr;
    for (int attempt = 0; attempt < 50 && !display; ++attempt)
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            usleep(20000);
    }
    if (!display)
    {
        std::fprintf(stderr, "WindowMapTimer: cannot open the display\n");
        return 2;
    }
    // Every window mapped as a child of the root (no window manager) or
    // reparented by one arrives as a MapNotify of the root's substructure.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(20);
    long long microseconds = -1;
    pollfd watch{ConnectionNumber(display), POLLIN, 0};
    while (microseconds < 0 && std::chrono::steady_clock::now() < deadline)
    {
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
            {
                microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
                break;
            }
        }
        if (microseconds < 0)
            poll(&watch, 1, 100);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (microseconds < 0)
    {
        std::fprintf(stderr, "WindowMapTimer: no window was mapped\n");
        return 1;
    }
    std::printf("%lld\n", microseconds);
    return 0;
}
