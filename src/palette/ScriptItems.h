#pragma once

#include "Variant.h"

#include <vector>

// The bundle's two compiled-script items, called like global methods: each value of the list
// goes to the script as a parameter, integers as integers and everything else as text.
// Each call returns when the script has finished.

// Item 168: has the host run the JavaScript file whose path it is given.
void doJavaScriptCS(const std::vector<Variant>& values);
// Item 169: runs the compiled script file whose path it is given.
void runAppleScript(const std::vector<Variant>& values);
