#pragma once

#include "CarbonApplicationEventsMBS.h"

#include <memory>

// Follows the frontmost application: the palette shows, refreshed, while the host is in
// front and hides otherwise; the program quits with the host when so set.
class MyCarbonApplicationEventsMBS : public CarbonApplicationEventsMBS {
public:
    void Event_ApplicationSwitched(const MemoryBlockRef& serialNumber) override;
    void Event_ApplicationTerminated(const MemoryBlockRef& serialNumber) override;
};

namespace ApplicationEvents {

// The one listener; null until listening starts.
inline std::unique_ptr<MyCarbonApplicationEventsMBS> aevents;

void StartApplicationEvents();

} // namespace ApplicationEvents
