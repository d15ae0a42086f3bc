#pragma once

#include <optional>

// The main screen's size in pixels; 0 x 0 when there is no screen.
struct ScreenSize {
    int width = 0;
    int height = 0;
};
ScreenSize MainScreenSize();

// For tests: the size MainScreenSize answers, or the real screen again with nothing.
void SetMainScreenSizeForTesting(std::optional<ScreenSize> size);
