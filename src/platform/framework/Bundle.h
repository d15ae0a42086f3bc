#pragma once

#include "FolderItem.h"

#include <QtGlobal>

#include <optional>

// Where the running application lies: its executable file and its bundle's folders.
namespace Bundle {

// The running executable (/proc/self/exe), or the file set for tests.
FolderItem ExecutableFile();
// The folder "Resources" in the executable's parent's parent (the bundle's Contents folder);
// nothing when the executable has no such parents.
std::optional<FolderItem> Resources();

// The largest Info.plist read of any bundle, this one's or another application's: real ones
// are tens of kilobytes, and a bound keeps a huge or endless one from being read at all.
inline constexpr qint64 InfoPlistMaximumBytes = 1 << 20;

// Tests run outside a bundle: they name the executable that the application stands for.
void SetExecutableFileForTesting(std::optional<FolderItem> file);

} // namespace Bundle
