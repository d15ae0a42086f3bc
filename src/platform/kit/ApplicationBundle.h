#pragma once

#include "FolderItem.h"

#include <QString>

#include <optional>

// What an application's bundle folder ("X.app/Contents/MacOS/executable") says of it.
namespace ApplicationBundle {

// The last four characters of Contents/PkgInfo, else (no PkgInfo, one shorter than type and
// creator, or the unknown creator "????") CFBundleSignature of Contents/Info.plist; "" when
// neither gives one.
QString CreatorCode(const FolderItem& bundle);
// The picture file that CFBundleIconFile names in Contents/Resources; nothing when the bundle
// names none or the file is missing.
std::optional<FolderItem> IconFile(const FolderItem& bundle);

} // namespace ApplicationBundle
