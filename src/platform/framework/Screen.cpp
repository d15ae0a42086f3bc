#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {
std::optional<ScreenSize>& SizeForTesting()
{
    static std::optional<ScreenSize> size;
    return size;
}

std::optional<std::vector<ScreenRect>>& ScreensForTesting()
{
    static std::optional<std::vector<ScreenRect>> screens;
    return screens;
}

std::vector<ScreenRect> Screens()
{
    if (ScreensForTesting())
        return *ScreensForTesting();
    std::vector<ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        screens.push_back({geometry.left(), geometry.top(), geometry.width(), geometry.height()});
    }
    return screens;
}

// The spans [start, start + length) and [otherStart, otherStart + otherLength) share a pixel.
bool Overlap(std::int64_t start, std::int64_t length, std::int64_t otherStart, std::int64_t otherLength)
{
    return start < otherStart + otherLength && otherStart < start + length;
}
} // namespace

ScreenSize MainScreenSize()
{
    if (SizeForTesting())
        return *SizeForTesting();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect geometry = screen->geometry();
    return {geometry.width(), geometry.height()};
}

bool OnSomeScreen(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    constexpr std::int64_t smallest = std::numeric_limits<int>::min();
    constexpr std::int64_t largest = std::numeric_limits<int>::max();
    if (width < 1 || height < 1 || left < smallest || top < smallest || left + width - 1 > largest
        || top + height - 1 > largest)
        return false;
    const std::vector<ScreenRect> screens = Screens();
    return std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& screen) {
        return Overlap(left, width, screen.left, screen.width) && Overlap(top, height, screen.top, screen.height);
    });
}

void SetMainScreenSizeForTesting(std::optional<ScreenSize> size)
{
    SizeForTesting() = size;
}

void SetScreensForTesting(std::optional<std::vector<ScreenRect>> screens)
{
    ScreensForTesting() = std::move(screens);
}
