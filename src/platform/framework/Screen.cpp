#include "Screen.h"

#include "DesktopServices.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {
// The spans [start, start + length) and [otherStart, otherStart + otherLength) share a pixel.
bool Overlap(std::int64_t start, std::int64_t length, std::int64_t otherStart, std::int64_t otherLength)
{
    return start < otherStart + otherLength && otherStart < start + length;
}
} // namespace

ScreenSize MainScreenSize()
{
    const std::vector<ScreenRect> screens = Desktop().Screens();
    if (screens.empty())
        return {};
    return {screens.front().width, screens.front().height};
}

bool OnSomeScreen(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    constexpr std::int64_t smallest = std::numeric_limits<int>::min();
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    if (width < 1 || height < 1 || left < smallest || top < smallest || left + width - 1 > largest
        || top + height - 1 > largest)
        return false;
    const std::vector<ScreenRect> screens = Desktop().Screens();
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& screen) {
        return Overlap(left, width, screen.left, screen.width) && Overlap(top, height, screen.top, screen.height);
    });
}
