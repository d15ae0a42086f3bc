/*
 * Picks a screen from the desktop services' list, in the order they give it.
 */
#include "Screen.h"

#include "DesktopServices.h"

#include <algorithm>
#include <cstdint>
#include <vector>

std::optional<ScreenRect> MainScreen()
{
    const std::vector<ScreenRect> screens = Desktop().Screens();
    if (screens.empty())
        return std::nullopt;
    return screens.front();
}

std::optional<ScreenRect> ScreenHolding(int left, int top, int width, int height, int leastWidth)
{
    if (height < 1 || leastWidth < 1)
        return std::nullopt;
    // 64-bit sums keep a far-off position plus a size from overflowing int.
    const std::int64_t right = std::int64_t{left} + width;
    const std::int64_t bottom = std::int64_t{top} + height;
    for (const ScreenRect& screen : Desktop().Screens()) {
        // The columns shared with the screen: left 1800 and width 400 on a screen from 0 to 1920
        // share 120. It is negative when they lie apart.
        const std::int64_t shared = std::min(right, std::int64_t{screen.left} + screen.width)
            - std::max(std::int64_t{left}, std::int64_t{screen.left});
        if (top >= screen.top && bottom <= std::int64_t{screen.top} + screen.height && shared >= leastWidth)
            return screen;
    }
    return std::nullopt;
}
