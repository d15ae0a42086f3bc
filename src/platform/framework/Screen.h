#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The main screen's size in pixels; 0 x 0 when there is no screen.
struct ScreenSize {
    int width = 0;
    int height = 0;
};
ScreenSize MainScreenSize();

// A screen's place on the desktop, in pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// True when the rectangle shares a pixel with some screen. False when it shares none, and when
// its far edges lie beyond what a window's geometry can hold (the int range).
bool OnSomeScreen(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);

// For tests: the size MainScreenSize answers, or the real screen again with nothing.
void SetMainScreenSizeForTesting(std::optional<ScreenSize> size);
// For tests: the screens OnSomeScreen looks at, or the real ones again with nothing.
void SetScreensForTesting(std::optional<std::vector<ScreenRect>> screens);
