#pragma once

#include <QMimeType>
#include <QString>

// The file type that the desktop's type database gives a file of that name: the first of
// QMimeDatabase::mimeTypesForFileName, invalid when no name pattern matches. A script that the
// palette lists (.js, .jsx, .jsxbin, .scpt, in any case) has the type of its ending, whatever
// else its name holds ("README.jsx" is a script, not a read-me): the palette asks for every
// script it lists, and the database costs tens of microseconds a name, so it is asked once per
// kind.
QMimeType FileTypeForName(const QString& fileName);
