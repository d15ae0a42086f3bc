#include "ProcessSource.h"

#include "X11ProcessSource.h"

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

void ProcessSource::RemoveListener(ProcessListener* listener)
{
    std::erase(listeners_, listener);
}

bool ProcessSource::IsListening(const ProcessListener* listener) const
{
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// A handler may remove listeners (its own included), so walk a copy and skip the removed.
void ProcessSource::DeliverSwitched(std::optional<ProcessId> frontProcess)
{
    const auto listeners = listeners_;
    for (ProcessListener* listener : listeners) {
        if (IsListening(listener))
            listener->ProcessSwitched(frontProcess);
    }
}

void ProcessSource::DeliverTerminated(ProcessId process)
{
    const auto listeners = listeners_;
    for (ProcessListener* listener : listeners) {
        if (IsListening(listener))
            listener->ProcessTerminated(process);
    }
}

std::shared_ptr<ProcessSource> CurrentProcessSource()
{
    auto& source = SourceSlot();
    if (!source)
        source = std::make_shared<X11ProcessSource>();
    return source;
}

std::shared_ptr<ProcessSource> InstallProcessSource(std::shared_ptr<ProcessSource> source)
{
    return std::exchange(SourceSlot(), std::move(source));
}
