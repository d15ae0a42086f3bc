#pragma once

#include <optional>

// A rectangle on the desktop, in pixels.
struct DesktopRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A screen's place on the desktop, and the part of it that windows may take: all of it but
// its panels and docks.
struct ScreenRect {
    // A screen without panels or docks.
    ScreenRect(int x, int y, int w, int h) : ScreenRect(x, y, w, h, {x, y, w, h}) {}
    ScreenRect(int x, int y, int w, int h, DesktopRect free) : left(x), top(y), width(w), height(h), available(free) {}

    int left;
    int top;
    int width;
    int height;
    DesktopRect available;
};

// The main screen; none when there is no screen.
std::optional<ScreenRect> MainScreen();

// The first screen, the main one first, that wholly holds the rows [top, top + height) of the
// columns [left, left + width), at least leastWidth of those columns; none when no screen does.
std::optional<ScreenRect> ScreenHolding(int left, int top, int width, int height, int leastWidth);
