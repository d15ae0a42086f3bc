#pragma once

#include <QString>

// The row kinds the list's hidden kind column holds.
inline const QString FolderKind = QStringLiteral("fold");
inline const QString JavaScriptKind = QStringLiteral("JS");
inline const QString AppleScriptKind = QStringLiteral("AS");

// What the script-file test finds at the end of a file name: the kind, "JS" for a file the
// host runs, "AS" for a compiled script, "" for a file that is not listed; and the length of
// the suffix that decided it. Case is ignored.
struct ScriptSuffix {
    QString kind;
    qsizetype length = 0;
};
ScriptSuffix ScriptFileTest(const QString& name);

QString ScriptKind(const QString& name);
