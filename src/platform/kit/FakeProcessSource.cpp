/*
 * Answers process queries from what a test has set, and records list reads and front requests for
 * it to check.
 */
#include "FakeProcessSource.h"

std::vector<ProcessId> FakeProcessSource::Processes()
{
    ++processListReads_;
    std::vector<ProcessId> processes;
    for (const auto& entry : executables_)
        processes.push_back(entry.first);
    return processes;
}

QString FakeProcessSource::ExecutablePath(ProcessId process)
{
    const auto found = executables_.find(process);
    return found == executables_.end() ? QString() : found->second;
}

bool FakeProcessSource::BringToFront(ProcessId process)
{
    // Recorded even when the process is not set and the answer is false.
    broughtToFront_.push_back(process);
    return executables_.count(process) != 0;
}
