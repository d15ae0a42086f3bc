#pragma once

#include "FolderItem.h"

namespace SpecialFolder {
// The user's preferences folder: $XDG_CONFIG_HOME, else .config in the home folder ($HOME, or
// the account's own when that is unset or empty); made when missing.
FolderItem Preferences();
} // namespace SpecialFolder
