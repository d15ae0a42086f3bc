/*
 * Works out which platform and display the environment and arguments select, then tests that
 * display by opening a trial connection and closing it again.
 */
#include "XDisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

std::optional<std::string> XDisplayProblem(int argc, char** argv)
{
    std::string_view platform;
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM"))
        platform = chosen;
    std::string_view display;
    if (const char* named = std::getenv("DISPLAY"))
        display = named;
    // Runs after the environment is read, so an argument overrides it and the last of a repeated
    // option wins. A trailing "-display" with no value is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform")
            platform = argv[i + 1];
        else if (argument == "-display")
            display = argv[i + 1];
    }
    if (!platform.empty() && !platform.starts_with("xcb"))
        return std::nullopt;
    if (display.empty())
        return "no X display to open: DISPLAY is not set";
    const std::string name(display);
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    // xcb_connect reports failure through this error state, not through null, and a failed
    // connection must still be disconnected.
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "cannot open the X display \"" + name + '"';
    return std::nullopt;
}
