#pragma once

#include "FolderItem.h"

#include <QString>

// Moves a regular file out of the way, to its own name with the suffix, over any earlier file of
// that name. A link to a regular file is moved itself, so what it names is left untouched.
// True when it was moved or there is no regular file there (nothing, a folder, a FIFO, a
// device: nothing that holds what the file held); False when it is still in place.
bool SetAside(const FolderItem& file, const QString& suffix);
