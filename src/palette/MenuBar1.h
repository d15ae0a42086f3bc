#pragma once

#include "MenuBar.h"

// The application's menu bar, which is also the palette's; it has no items of its own.
class MenuBar1 : public MenuBar {
public:
    // The one menu bar, made on first use and kept until the program ends.
    static MenuBar1& Instance();
};
