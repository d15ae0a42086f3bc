#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<ScreenSize>& SizeForTesting()
{
    static std::optional<ScreenSize> size;
    return size;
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

void SetMainScreenSizeForTesting(std::optional<ScreenSize> size)
{
    SizeForTesting() = size;
}
