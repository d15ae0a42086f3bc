#pragma once

#include <QMimeType>
#include <QString>

// The file type that the desktop's type database gives a file of that name: the first of
// QMimeDatabase::mimeTypesForFileName, invalid when no name pattern matches. Asking the
// database costs tens of microseconds for a name that no simple pattern matches, so it is
// asked once for each kind of name that its patterns cannot tell apart: names that end alike
// and that no other pattern could match.
QMimeType FileTypeForName(const QString& fileName);
