#pragma once

#include <QString>

// What the symbolic link holds, every byte of it kept (FileName.h), as it stands in the link:
// a relative target stays relative. "" when the path is no link or cannot be read.
QString LinkTarget(const QString& path);
