#pragma once

#include "CarbonApplicationEventsMBS.h"

#include <functional>
#include <memory>
#include <utility>

namespace ApplicationEvents {

// What a switch does to the palette, which lies above this folder: given by the shell, which
// starts the listening.
struct PaletteActions {
    // The host came to the front and its version was read: refresh the palette, show it, and
    // run the work once it is on screen.
    std::function<void(std::function<void()> work)> hostInFront;
    // Any other application came to the front, this one included: hide the palette.
    std::function<void()> otherInFront;
};

} // namespace ApplicationEvents

// Follows the frontmost application: the palette shows, refreshed, while the host is in
// front and hides otherwise; the program quits with the host when so set.
class MyCarbonApplicationEventsMBS : public CarbonApplicationEventsMBS {
public:
    explicit MyCarbonApplicationEventsMBS(ApplicationEvents::PaletteActions palette) : palette_(std::move(palette)) {}

    void Event_ApplicationSwitched(const MemoryBlockRef& serialNumber) override;
    void Event_ApplicationTerminated(const MemoryBlockRef& serialNumber) override;

private:
    ApplicationEvents::PaletteActions palette_;
};

namespace ApplicationEvents {

// The one listener; null until listening starts.
inline std::unique_ptr<MyCarbonApplicationEventsMBS> aevents;

void StartApplicationEvents(PaletteActions palette);

} // namespace ApplicationEvents
