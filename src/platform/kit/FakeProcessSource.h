#pragma once

#include "ProcessSource.h"

#include <map>

// A process source that tests drive: they set the processes, the front process and this
// process, read which processes were brought forward, and fire the application events, or
// the desktop's changes that the source makes them from. A process not set has ended.
class FakeProcessSource : public ProcessSource {
public:
    // Processes with the executable file each one runs ("" for none), listed in id order.
    void SetProcesses(std::map<ProcessId, QString> executables) { executables_ = std::move(executables); }
    void SetFrontProcess(std::optional<ProcessId> process) { front_ = process; }
    void SetCurrentProcess(ProcessId process) { current_ = process; }

    // Every process BringToFront was asked for, in order.
    const std::vector<ProcessId>& BroughtToFront() const { return broughtToFront_; }
    // How often the process list was read.
    int ProcessListReads() const { return processListReads_; }
    // True once a listener made the source watch.
    bool Watching() const { return watching_; }

    // Delivers the events at once, as the desktop would from its event loop.
    void FireApplicationSwitched(std::optional<ProcessId> frontProcess) { DeliverSwitched(frontProcess); }
    void FireApplicationTerminated(ProcessId process) { DeliverTerminated(process); }
    // The active window changed to one of the front process set (none when none is set).
    void FireActiveWindowChanged() { FrontMayHaveChanged(); }
    // A process that had a window ended.
    void FireWindowOwnerEnded(ProcessId process) { WindowOwnerEnded(process); }

    std::vector<ProcessId> Processes() override;
    std::optional<ProcessId> FrontProcess() override { return front_; }
    ProcessId CurrentProcess() override { return current_; }
    QString ExecutablePath(ProcessId process) override;
    bool BringToFront(ProcessId process) override;

protected:
    void StartWatching() override { watching_ = true; }
    bool HasEnded(ProcessId process) override { return executables_.count(process) == 0; }

private:
    std::map<ProcessId, QString> executables_;
    std::optional<ProcessId> front_;
    ProcessId current_ = 1;
    std::vector<ProcessId> broughtToFront_;
    bool watching_ = false;
    int processListReads_ = 0;
};
