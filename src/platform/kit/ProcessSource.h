#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using ProcessId = std::int64_t;
// The owner of a window that no process can be found for: an application all the same, but
// none of the process list.
inline constexpr ProcessId UnknownProcess = 0;

// Receives the application events of a process source, on the event loop.
class ProcessListener {
public:
    virtual ~ProcessListener() = default;
    // The frontmost application changed; nothing when no application is in front,
    // UnknownProcess when the one in front is no process anyone can name.
    virtual void ProcessSwitched(std::optional<ProcessId> frontProcess) = 0;
    // An application that had a window quit.
    virtual void ProcessTerminated(ProcessId process) = 0;
};

// Where the process list, the front process and the application events come from: the desktop
// itself, or a fake that tests drive.
class ProcessSource {
public:
    ProcessSource() = default;
    ProcessSource(const ProcessSource&) = delete;
    ProcessSource& operator=(const ProcessSource&) = delete;
    virtual ~ProcessSource() = default;

    // This desktop session's processes in ascending id order, this one included; empty when
    // the list cannot be read.
    virtual std::vector<ProcessId> Processes() = 0;
    // The owner of the active window; UnknownProcess when nothing names it, nothing when no
    // window is active.
    virtual std::optional<ProcessId> FrontProcess() = 0;
    // This process.
    virtual ProcessId CurrentProcess() = 0;
    // The executable file's absolute path; "" when the process is gone or cannot be read.
    virtual QString ExecutablePath(ProcessId process) = 0;
    // Asks for the process's windows to come to the front; False when it has none to bring.
    virtual bool BringToFront(ProcessId process) = 0;

    // Starts delivering events to the listener until it is removed. Removing an unknown
    // listener does nothing.
    void AddListener(ProcessListener* listener);
    void RemoveListener(ProcessListener* listener);

protected:
    // Called when the first listener arrives; a source that cannot watch does nothing.
    virtual void StartWatching() {}
    // True once the process has exited, whether or not it was reaped.
    virtual bool HasEnded(ProcessId process) = 0;

    // The active window may have changed: delivers a switch when another application is in
    // front than the one last delivered.
    void FrontMayHaveChanged();
    // A process that had a window ended: delivers its termination, then the switch away from
    // it if it was in front and nothing came forward after it.
    void WindowOwnerEnded(ProcessId process);

    // Deliver at once, unless a handler waits on the event loop: then once it has returned.
    void DeliverSwitched(std::optional<ProcessId> frontProcess);
    void DeliverTerminated(ProcessId process);

private:
    bool IsListening(const ProcessListener* listener) const;
    void DeliverSwitchedNow(std::optional<ProcessId> frontProcess);
    void DeliverTerminatedNow(ProcessId process);

    std::vector<ProcessListener*> listeners_;
    bool watching_ = false;
    // The front process last delivered; empty before the first delivery.
    std::optional<std::optional<ProcessId>> deliveredFront_;
    // The process last delivered in front: with no window active it stays the front
    // application until it ends.
    std::optional<ProcessId> frontApplication_;
    // Held deliveries run only while the source lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The source in use: the desktop's, made on first use, unless a test installed another.
std::shared_ptr<ProcessSource> CurrentProcessSource();
// Installs the source for every later call and answers the one it replaces (may be null).
// Listeners of the replaced source stay with it.
std::shared_ptr<ProcessSource> InstallProcessSource(std::shared_ptr<ProcessSource> source);
