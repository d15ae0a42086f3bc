#pragma once

#include "FolderItem.h"

#include <optional>

// Where the running application lies: its executable file and its bundle's folders.
namespace Bundle {

// The running executable (/proc/self/exe), or the file set for tests.
FolderItem ExecutableFile();
// The folder "Resources" in the bundle's Contents folder; nothing when the executable lies in
// no bundle's Contents/MacOS.
std::optional<FolderItem> Resources();

// Tests run outside a bundle: they name the executable that the application stands for.
void SetExecutableFileForTesting(std::optional<FolderItem> file);

} // namespace Bundle
