#pragma once

#include "FolderItem.h"

#include <optional>

// Where the running application lies: its executable file and its bundle's folders.
namespace Bundle {

// The running executable file.
FolderItem ExecutableFile();
// The folder "Resources" in the bundle's Contents folder; nothing when the executable lies in
// no bundle's Contents/MacOS.
std::optional<FolderItem> Resources();

} // namespace Bundle
