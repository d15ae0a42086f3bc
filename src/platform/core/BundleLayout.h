#pragma once

#include "FolderItem.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// How an application bundle lies: the folder "X.app" holds its executable as
// Contents/MacOS/<name>, beside Contents/Info.plist and Contents/Resources. The names are
// compared ignoring case, as every name test of the system is and as the host's file system
// matches them. This application's bundle and every other one's are walked by the same rule.
namespace BundleLayout {

// The Contents folder whose MacOS folder holds the executable; nothing when the executable
// lies in no such folders.
std::optional<FolderItem> ContentsOf(const FolderItem& executable);
// The bundle folder over that Contents folder when its name ends in ".app"; nothing otherwise.
std::optional<FolderItem> BundleOf(const FolderItem& executable);

// The largest Info.plist read of any bundle, this one's or another application's: real ones
// are tens of kilobytes, and a bound keeps a huge or endless one from being read at all.
inline constexpr qint64 InfoPlistMaximumBytes = 1 << 20;

// The string under the key of the Contents folder's Info.plist, XML or binary; "" when the
// file is missing, no regular file, larger than the bound or no property list, or the value is
// missing or no string.
QString InfoPlistText(const FolderItem& contents, const QString& key);

} // namespace BundleLayout
