#pragma once

#include "FolderItem.h"

namespace SpecialFolder {
// The user's preferences folder: $XDG_CONFIG_HOME, else ~/.config.
FolderItem Preferences();
} // namespace SpecialFolder
