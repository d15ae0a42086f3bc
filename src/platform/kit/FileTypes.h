#pragma once

#include <QMimeType>
#include <QString>

// The file type that the desktop's type database gives a file of that name: the first of
// QMimeDatabase::mimeTypesForFileName, invalid when no name pattern matches. Asking the
// database costs tens of microseconds for a name that no plain ending matches, and the palette
// asks for every script it lists, so the database is asked once per kind of script (.js,
// .jsx, .jsxbin, .scpt, in any case) for every script that no other pattern could claim.
QMimeType FileTypeForName(const QString& fileName);
