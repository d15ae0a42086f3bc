#pragma once

#include "MemoryBlock.h"
#include "ProcessSource.h"

#include <QString>

#include <cstdint>
#include <memory>

// Delivers the frontmost-application-changed and application-terminated events to a subclass,
// on the event loop, from Listen until the object is destroyed.
class CarbonApplicationEventsMBS : private ProcessListener {
public:
    CarbonApplicationEventsMBS() = default;
    CarbonApplicationEventsMBS(const CarbonApplicationEventsMBS&) = delete;
    CarbonApplicationEventsMBS& operator=(const CarbonApplicationEventsMBS&) = delete;
    ~CarbonApplicationEventsMBS() override;

    // Starts the delivery; False when the desktop cannot tell application switches.
    virtual bool Listen();
    // The four characters of a type code as text ("" for 0).
    virtual QString CreateTypeStringWithOSType(std::uint32_t type) const;

    // The process serial number of the new front application; null when none is in front.
    virtual void Event_ApplicationSwitched(const MemoryBlockRef& serialNumber) { (void)serialNumber; }
    virtual void Event_ApplicationTerminated(const MemoryBlockRef& serialNumber) { (void)serialNumber; }

private:
    void ProcessSwitched(std::optional<ProcessId> frontProcess) override;
    void ProcessTerminated(ProcessId process) override;

    // The source outlives no listener on purpose: at exit it may already be gone.
    std::weak_ptr<ProcessSource> source_;
};
