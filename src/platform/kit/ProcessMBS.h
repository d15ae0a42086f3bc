#pragma once

#include "FolderItem.h"
#include "MemoryBlock.h"
#include "ProcessSource.h"

#include <QString>

#include <optional>
#include <vector>

// A handle on one process of the system's list. A new handle refers to no process until one
// of the Get… calls positions it; each of them reads the process's information, as Update does.
// The list is read once per walk: by GetFirstProcess, or by the first GetNextProcess after a
// handle was positioned otherwise.
class ProcessMBS {
public:
    // False when the source cannot name this process (never on Linux).
    bool GetCurrentProcess();
    // False when no application is in front or nothing names its process; the handle then
    // refers to no process.
    bool GetFrontProcess();
    // Takes the list anew; False when it is empty.
    bool GetFirstProcess();
    // Moves to the process after this one in the list; False at the end of the list. A process
    // that ended since the list was taken is still visited, and has no information.
    bool GetNextProcess();
    // Positions the handle on the process the serial number names; False for a null or
    // malformed serial number, leaving the handle on no process.
    bool GetProcess(const MemoryBlockRef& serialNumber);
    // Reads the process's information again; a process that has gone keeps none.
    void Update();

    // The four-character creator code of the process's bundle; "" when it has none.
    QString MacCreator() const { return creator_; }
    // The executable file; nothing when the handle is on no process or the process is gone.
    std::optional<FolderItem> Path() const;
    // The application bundle folder; nothing when the executable lies in no bundle.
    std::optional<FolderItem> Bundle() const { return bundle_; }
    // The serial number, as the application events hand it over; null when on no process.
    MemoryBlockRef SerialNumber() const;

    // Brings the process, with all its windows, to the front (options 0). False when the handle
    // is on no process or the process has no window to bring.
    bool SetFrontProcessWithOptions(int options);

    // The serial number of a process: two 32-bit halves, high then low, the low one its id;
    // for UnknownProcess the serial number of no process, which positions a handle on none.
    static MemoryBlockRef SerialNumberOf(ProcessId process);

private:
    bool PositionOn(std::optional<ProcessId> process);

    // The list of the walk under way, once taken.
    std::optional<std::vector<ProcessId>> processes_;
    std::optional<ProcessId> process_;
    QString executablePath_;
    std::optional<FolderItem> bundle_;
    QString creator_;
};
