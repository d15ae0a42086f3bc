#include "ScriptKind.h"

#include "Text.h"

QString ScriptKind(const QString& name)
{
    // A name shorter than a suffix is compared whole, and so does not match it.
    const auto endsWith = [&name](const QString& suffix) { return TextEquals(Right(name, Len(suffix)), suffix); };
    if (endsWith(QStringLiteral(".js")) || endsWith(QStringLiteral(".jsx")) || endsWith(QStringLiteral(".jsxbin")))
        return JavaScriptKind;
    if (endsWith(QStringLiteral(".scpt")))
        return AppleScriptKind;
    return {};
}
