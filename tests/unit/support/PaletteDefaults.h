#pragma once

#include "FolderItem.h"
#include "forPrefs.h"

#include <QString>

// The executable of the program's built bundle, whose resources (the collation library, the
// pictures, the script items) tests read.
inline FolderItem BuiltBundleExecutable()
{
    return FolderItem(qEnvironmentVariable("QUILLET_BUNDLE") + QStringLiteral("/Contents/MacOS/Quillet AI"));
}

// The default settings, with the palette at its layout size of 195 x 143.
inline void SetLayoutSizedDefaults()
{
    forPrefs::SetDefault();
    forPrefs::prefsWinWidfh = 195;
    forPrefs::prefsWinHeight = 143;
}
