#pragma once

#include <QString>

// The script-file test on a file name: "JS" for a file the host runs, "AS" for a compiled
// script, "" for a file that is not listed. Case is ignored.
QString ScriptKind(const QString& name);
