#pragma once

#include <QString>

// The row kinds the list's hidden kind column holds.
inline const QString FolderKind = QStringLiteral("fold");
inline const QString JavaScriptKind = QStringLiteral("JS");
inline const QString AppleScriptKind = QStringLiteral("AS");

// The script-file test on a file name: "JS" for a file the host runs, "AS" for a compiled
// script, "" for a file that is not listed. Case is ignored.
QString ScriptKind(const QString& name);
