#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

ScreenSize MainScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect geometry = screen->geometry();
    return {geometry.width(), geometry.height()};
}
