#pragma once

// A private X server and a watch on it: when a program started on it maps its
// first window, when that window's title first contains a text, and how much
// memory the program used at its peak.
#include <string>
#include <vector>

#include <sys/types.h>

struct _XDisplay;

class XSession {
public:
    XSession();
    ~XSession();
    bool ok() const { return m_display != nullptr; }

    struct Run {
        bool ok = false;
        double shownMs = 0; // process start to the first window mapped
        double titledMs = 0; // process start to a title containing the awaited text
        double peakRssMb = 0;
        std::string error;
    };
    // Starts the program with the arguments; when `title` is empty, the run ends at
    // the first mapped window, otherwise when a window's title contains `title`.
    Run run(const std::vector<std::string> &command, const std::string &title, double timeoutMs = 20000);

private:
    pid_t m_server = -1;
    _XDisplay *m_display = nullptr;
    std::string m_name;
};
