// Times a program's start on an X display: starts the command, waits until a window of
// that program is mapped on the root window (a top-level window becoming visible), prints
// the milliseconds from the start to that moment, then closes that window as a user does
// (the window manager's close request), so the program ends the way it normally does and
// the next start finds what a normal end leaves; a program still running 10 s later is
// killed.
//   map_timer [--title TEXT] -- command args...
// With --title, only a window whose name contains TEXT counts (another window mapped
// before it, a dialog say, is passed over).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string windowName(Display *d, Window w)
{
    char *name = nullptr;
    std::string s;
    if (XFetchName(d, w, &name) && name) {
        s = name;
        XFree(name);
    }
    return s;
}

// The close request a window manager sends when the user closes a window.
void askToClose(Display *d, Window w)
{
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XFlush(d);
}

bool endsWithin(pid_t child, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return true;
        usleep(1000);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    std::string title;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--title") == 0 && first + 1 < argc)
            title = argv[++first];
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: map_timer [--title TEXT] -- command args...\n");
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    int result = 1;
    const auto limit = start + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limit) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "map_timer: the program ended before it showed a window\n");
            return 1;
        }
        if (!XPending(d)) {
            usleep(200);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != MapNotify || e.xmap.override_redirect)
            continue;
        if (!title.empty() && windowName(d, e.xmap.window).find(title) == std::string::npos)
            continue;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
        result = 0;
        askToClose(d, e.xmap.window);
        break;
    }
    if (!endsWithin(child, std::chrono::seconds(10))) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(d);
    return result;
}
