#pragma once

#include <optional>
#include <string>

// Why the X11 platform could not open the display that the program was started with, in a
// sentence that names it; nothing when it can, or when another platform was chosen
// (QT_QPA_PLATFORM or "-platform"). The display is the "-display" argument, else DISPLAY.
std::optional<std::string> XDisplayProblem(int argc, char** argv);
