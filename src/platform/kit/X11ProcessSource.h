#pragma once

#include "ProcessSource.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <set>

// True when both display names ("[host]:number[.screen]") name the same X server, whatever
// their screens: ":1", ":1.0" and "unix:1" alike. False when either is no display name.
bool SameDisplay(const QByteArray& a, const QByteArray& b);

// The desktop's processes: this session's list from /proc, the front process and the
// application events from the window manager's properties on the root window (Qt's own X
// connection), and the end of every process that had a listed window from its pidfd.
class X11ProcessSource : public ProcessSource {
public:
    X11ProcessSource();
    ~X11ProcessSource() override;

    std::vector<ProcessId> Processes() override;
    std::optional<ProcessId> FrontProcess() override;
    ProcessId CurrentProcess() override;
    QString ExecutablePath(ProcessId process) override;
    bool BringToFront(ProcessId process) override;

protected:
    void StartWatching() override;
    bool HasEnded(ProcessId process) override;

private:
    class Desktop;
    class ProcessWatch;

    // Runs the step on the event loop, after the event being handled, while this source lives.
    void Later(std::function<void()> step);
    // The known owners of the managed top-level windows; empty without a display.
    std::set<ProcessId> WindowOwners();
    void WatchWindowOwners();
    void ProcessEnded(ProcessId process);

    QObject context_;
    std::unique_ptr<Desktop> desktop_; // null without an X11 display
    std::map<ProcessId, std::unique_ptr<ProcessWatch>> watches_;
};
