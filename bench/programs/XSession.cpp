/*
 * Starts an Xvfb server in the constructor, reads its display number through -displayfd, connects
 * to it, and watches the root window for new windows. run starts a program on that display with a
 * small fixed environment. It handles X events until a window of that program maps, or gets the
 * awaited title, then stops the program and reads its peak memory from wait4. One connection
 * serves every run, so each run first discards queued events. The destructor closes the connection
 * and stops the server.
 */
#include "bench/programs/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Builds null-terminated argv and envp arrays that point into the strings, which must stay alive
// until posix_spawn returns. The child's stdout and stderr go to /dev/null, and keepFd becomes its
// fd 3. posix_spawn does not search PATH, so command[0] must be a path. Returns -1 on failure.
pid_t spawn(const std::vector<std::string> &command, const std::vector<std::string> &environment, int keepFd = -1)
{
    std::vector<char *> argv;
    for (const std::string &a : command)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int devNull = open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_adddup2(&actions, devNull, 1);
    posix_spawn_file_actions_adddup2(&actions, devNull, 2);
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    pid_t pid = -1;
    // posix_spawn reports failure through its return value, not through pid.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(devNull);
    return pid;
}

// Reads _NET_WM_NAME as UTF8_STRING, up to 4096 32-bit units, and returns an empty string when
// nothing is returned. The atoms are looked up once, on the first call.
std::string windowTitle(Display *display, Window window)
{
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return title;
}

// Windows can vanish between an event and the next request about them; without this handler an
// Xlib error would go to the default handler.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0; // windows of an ended program vanish under the watch
}

} // namespace

XSession::XSession()
{
    int fds[2];
    // Every early return leaves m_display null, so ok() is false.
    if (pipe(fds) != 0)
        return;
    // Xvfb writes its display number and a newline to fd 3, which is the pipe's write end.
    m_server = spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
        {"PATH=/usr/bin:/bin"}, fds[1]);
    // The parent closes its write end so that a read sees end of file if the server dies.
    close(fds[1]);
    std::string number;
    char c;
    pollfd pfd {fds[0], POLLIN, 0};
    // Reads one byte at a time up to the newline, with each wait capped at 10 s; "1\n" gives the
    // name ":1".
    while (poll(&pfd, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return;
    m_name = ":" + number;
    m_display = XOpenDisplay(m_name.c_str());
    if (!m_display)
        return;
    XSetErrorHandler(ignoreErrors);
    // SubstructureNotify on the root delivers CreateNotify and MapNotify for top-level windows of
    // every client.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
}

XSession::~XSession()
{
    if (m_display)
        XCloseDisplay(m_display);
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
}

XSession::Run XSession::run(const std::vector<std::string> &command, const std::string &title, double timeoutMs)
{
    Run result;
    // The program inherits nothing beyond these variables; HOME falls back to /tmp.
    std::vector<std::string> environment {"DISPLAY=" + m_name, "HOME=" + std::string(getenv("HOME") ?: "/tmp"),
        "XDG_RUNTIME_DIR=/tmp", "PATH=/usr/bin:/bin"};
    // Discarding the event queue keeps the previous run's windows from counting in this one.
    XSync(m_display, True); // forget the windows of earlier runs
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(command, environment);
    if (pid < 0) {
        result.error = "cannot start " + command.front();
        return result;
    }
    std::set<Window> windows;
    bool done = false;
    const int fd = ConnectionNumber(m_display);
    while (!done && msSince(start) < timeoutMs) {
        // With no event queued, waits up to 5 ms on the connection, then checks whether the
        // program has exited; an exit before the run is done fails it.
        if (!XPending(m_display)) {
            pollfd pfd {fd, POLLIN, 0};
            poll(&pfd, 1, 5);
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                result.error = command.front() + " ended early";
                return result;
            }
            continue;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        bool titled = false;
        // Each new top-level window is remembered and watched for property changes, so a later
        // title change arrives as PropertyNotify. A title that is present at creation is checked
        // right away.
        if (event.type == CreateNotify) {
            windows.insert(event.xcreatewindow.window);
            XSelectInput(m_display, event.xcreatewindow.window, PropertyChangeMask);
            if (!title.empty() && windowTitle(m_display, event.xcreatewindow.window).find(title) != std::string::npos)
                titled = true;
        } else if (event.type == MapNotify && windows.count(event.xmap.window) && result.shownMs == 0) {
            result.shownMs = msSince(start);
            done = title.empty();
        } else if (event.type == PropertyNotify && !title.empty() && windows.count(event.xproperty.window)
            && windowTitle(m_display, event.xproperty.window).find(title) != std::string::npos) {
            titled = true;
        }
        if (titled) {
            result.titledMs = msSince(start);
            done = true;
        }
    }
    // With no title awaited, titledMs copies shownMs.
    if (done) {
        if (title.empty())
            result.titledMs = result.shownMs;
        result.ok = true;
    } else {
        result.error = command.front() + " showed no window" + (title.empty() ? "" : " titled with " + title);
    }
    // After a successful start the program always gets SIGTERM. wait4 reaps it and fills rusage,
    // whose ru_maxrss is in kilobytes on Linux, so 204800 gives 200.0 MB.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.peakRssMb = usage.ru_maxrss / 1024.0;
    return result;
}
