#include "Font.h"

QFont FrameworkFont(const QString& family, int size, bool bold)
{
    QFont font(family);
    // The family may not be installed; fontconfig then picks a sans face, Japanese included.
    font.setStyleHint(QFont::SansSerif);
    if (size > 0)
        font.setPixelSize(size);
    font.setBold(bold);
    return font;
}
