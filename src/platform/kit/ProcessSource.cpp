#include "ProcessSource.h"

#include "EventHold.h"

#include <QtGlobal>

#include <algorithm>

namespace {
std::shared_ptr<ProcessSource>& SourceSlot()
{
    static std::shared_ptr<ProcessSource> source;
    return source;
}
} // namespace

void ProcessSource::AddListener(ProcessListener* listener)
{
    if (!listener || IsListening(listener))
        return;
    listeners_.push_back(listener);
    if (!watching_) {
        watching_ = true;
        StartWatching();
    }
}

void ProcessSource::RemoveListener(ProcessListener* listener) { std::erase(listeners_, listener); }

bool ProcessSource::IsListening(const ProcessListener* listener) const
{
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// Several windows of one application becoming active in turn are no application switch.
void ProcessSource::FrontMayHaveChanged()
{
    std::optional<ProcessId> front = FrontProcess();
    // The window of a process that has ended is going, whatever the desktop still says.
    if (front && *front != UnknownProcess && HasEnded(*front))
        front = UnknownProcess;
    // With no window active the application last in front is still the front one, until it
    // ends: then the front has gone to no process, which is a switch away from it.
    if (!front && frontApplication_ && HasEnded(*frontApplication_))
        front = UnknownProcess;
    if (front)
        frontApplication_ = *front == UnknownProcess ? std::nullopt : front;
    if (deliveredFront_ && *deliveredFront_ == front)
        return;
    deliveredFront_ = front;
    DeliverSwitched(front);
}

void ProcessSource::WindowOwnerEnded(ProcessId process)
{
    DeliverTerminated(process);
    if (frontApplication_ == process)
        FrontMayHaveChanged();
}

void ProcessSource::DeliverSwitched(std::optional<ProcessId> frontProcess)
{
    EventHold::Deliver([this, alive = std::weak_ptr<bool>(alive_), frontProcess] {
        if (alive.lock())
            DeliverSwitchedNow(frontProcess);
    });
}

void ProcessSource::DeliverTerminated(ProcessId process)
{
    EventHold::Deliver([this, alive = std::weak_ptr<bool>(alive_), process] {
        if (alive.lock())
            DeliverTerminatedNow(process);
    });
}

// A handler may remove listeners (its own included), so walk a copy and skip the removed.
void ProcessSource::DeliverSwitchedNow(std::optional<ProcessId> frontProcess)
{
    const auto listeners = listeners_;
    for (ProcessListener* listener : listeners) {
        if (IsListening(listener))
            listener->ProcessSwitched(frontProcess);
    }
}

void ProcessSource::DeliverTerminatedNow(ProcessId process)
{
    const auto listeners = listeners_;
    for (ProcessListener* listener : listeners) {
        if (IsListening(listener))
            listener->ProcessTerminated(process);
    }
}

std::shared_ptr<ProcessSource> CurrentProcessSource()
{
    const auto& source = SourceSlot();
    if (!source)
        qFatal("No process source was installed before the processes were asked for");
    return source;
}

std::shared_ptr<ProcessSource> InstallProcessSource(std::shared_ptr<ProcessSource> source)
{
    return std::exchange(SourceSlot(), std::move(source));
}
