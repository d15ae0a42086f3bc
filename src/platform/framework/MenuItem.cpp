/*
 * Finds a menu's entries by index and leaves both ways of popping up to the desktop services, with
 * or without a screen point.
 */
#include "MenuItem.h"

#include "DesktopServices.h"

MenuItem* MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

MenuItem* MenuItem::PopUp() { return ShowAt(std::nullopt); }

MenuItem* MenuItem::PopUp(int x, int y) { return ShowAt(QPoint(x, y)); }

MenuItem* MenuItem::ShowAt(std::optional<QPoint> at) { return Desktop().PopUpMenu(*this, at); }
