#pragma once

#include <QFont>
#include <QString>

// The framework's text sizes are in its default unit, which is the pixel of a 72-dpi screen:
// a size of 10 is 10 pixels high whatever the display's resolution.
QFont FrameworkFont(const QString& family, int size, bool bold = false);
