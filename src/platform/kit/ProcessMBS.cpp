/*
 * Positions a handle on a process and caches what the current process source tells of it. The
 * positioning calls end in PositionOn, which stores the id and has Update refill path, bundle and
 * creator to match. A walk keeps its list in processes_; the calls that position the handle
 * outside a walk drop it, so the next GetNextProcess reads a fresh one.
 */
#include "ProcessMBS.h"

#include "ApplicationBundle.h"
#include "BundleLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
struct SerialNumberHalves {
    std::uint32_t high = 0;
    std::uint32_t low = 0;
};
} // namespace

bool ProcessMBS::GetCurrentProcess()
{
    processes_.reset();
    return PositionOn(CurrentProcessSource()->CurrentProcess());
}

bool ProcessMBS::GetFrontProcess()
{
    processes_.reset();
    return PositionOn(CurrentProcessSource()->FrontProcess());
}

bool ProcessMBS::GetFirstProcess()
{
    processes_ = CurrentProcessSource()->Processes();
    return PositionOn(processes_->empty() ? std::nullopt : std::optional<ProcessId>(processes_->front()));
}

// By id rather than by place, so that a handle positioned by another Get… call walks on from
// its process too.
bool ProcessMBS::GetNextProcess()
{
    if (!process_)
        return false;
    if (!processes_)
        processes_ = CurrentProcessSource()->Processes();
    // Relies on the list being in ascending order. With 10, 20, 30 and the handle on 20, or on 25
    // that is not listed, this finds 30; on 30 it finds the end and the handle stays put.
    const auto next = std::upper_bound(processes_->begin(), processes_->end(), *process_);
    if (next == processes_->end())
        return false;
    return PositionOn(*next);
}

bool ProcessMBS::GetProcess(const MemoryBlockRef& serialNumber)
{
    processes_.reset();
    if (!serialNumber || serialNumber->Size() != static_cast<qsizetype>(sizeof(SerialNumberHalves)))
        return PositionOn(std::nullopt);
    SerialNumberHalves halves;
    std::memcpy(&halves, serialNumber->Bytes().constData(), sizeof halves);
    // SerialNumberOf leaves the high half 0, and a low half of 0 is UnknownProcess, so neither
    // other form names a process.
    if (halves.high != 0 || halves.low == 0)
        return PositionOn(std::nullopt);
    return PositionOn(static_cast<ProcessId>(halves.low));
}

void ProcessMBS::Update()
{
    executablePath_ = process_ ? CurrentProcessSource()->ExecutablePath(*process_) : QString();
    const auto executable = Path();
    // Each value derives from the one before, so an empty path also clears the bundle and creator.
    bundle_ = executable ? BundleLayout::BundleOf(*executable) : std::nullopt;
    creator_ = bundle_ ? ApplicationBundle::CreatorCode(*bundle_) : QString();
}

std::optional<FolderItem> ProcessMBS::Path() const
{
    if (executablePath_.isEmpty())
        return std::nullopt;
    return FolderItem(executablePath_);
}

MemoryBlockRef ProcessMBS::SerialNumber() const { return process_ ? SerialNumberOf(*process_) : nullptr; }

bool ProcessMBS::SetFrontProcessWithOptions(int) { return process_ && CurrentProcessSource()->BringToFront(*process_); }

MemoryBlockRef ProcessMBS::SerialNumberOf(ProcessId process)
{
    const SerialNumberHalves halves{0, static_cast<std::uint32_t>(process)};
    return std::make_shared<MemoryBlock>(QByteArray(reinterpret_cast<const char*>(&halves), sizeof halves));
}

bool ProcessMBS::PositionOn(std::optional<ProcessId> process)
{
    // UnknownProcess becomes no process, so the Get call returns false and SerialNumber gives
    // null.
    process_ = process == UnknownProcess ? std::nullopt : process;
    Update();
    return process_.has_value();
}
