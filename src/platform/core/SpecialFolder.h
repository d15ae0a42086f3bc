#pragma once

#include "FolderItem.h"

namespace SpecialFolder {
// The user's preferences folder: $XDG_CONFIG_HOME, else ~/.config; made when missing.
FolderItem Preferences();
} // namespace SpecialFolder
