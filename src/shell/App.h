#pragma once

#include "Application.h"

// The application object: its Open event reads the settings and chooses how the run begins;
// its Close event writes the settings.
class App : public Application {
public:
    App() { Constructor(); }

    void Event_Close() override;
    void Event_Open() override;

private:
    void Constructor() {}
};
