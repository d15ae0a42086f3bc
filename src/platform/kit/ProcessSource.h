#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using ProcessId = std::int64_t;

// Receives the application events of a process source, on the event loop.
class ProcessListener {
public:
    virtual ~ProcessListener() = default;
    // The frontmost application changed; nothing when no application is in front.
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

    // Every running process in ascending id order; empty when the list cannot be read.
    virtual std::vector<ProcessId> Processes() = 0;
    // The owner of the active window; nothing when no window is active or its owner is unknown.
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
    bool HasListeners() const { return !listeners_.empty(); }
    void DeliverSwitched(std::optional<ProcessId> frontProcess);
    void DeliverTerminated(ProcessId process);

private:
    bool IsListening(const ProcessListener* listener) const;

    std::vector<ProcessListener*> listeners_;
    bool watching_ = false;
};

// The source in use: the desktop's, made on first use, unless a test installed another.
std::shared_ptr<ProcessSource> CurrentProcessSource();
// Installs the source for every later call and answers the one it replaces (may be null).
// Listeners of the replaced source stay with it.
std::shared_ptr<ProcessSource> InstallProcessSource(std::shared_ptr<ProcessSource> source);
