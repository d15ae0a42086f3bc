#pragma once

// A menu bar: the application's and its windows'. It holds no items of its own here; an
// empty bar takes no room in a window.
class MenuBar {
public:
    MenuBar() = default;
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;
    virtual ~MenuBar() = default;

    int Count() const { return 0; }
};
