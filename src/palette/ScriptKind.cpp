#include "ScriptKind.h"

QString ScriptKind(const QString& name)
{
    // A name shorter than a suffix is compared whole, and so does not match it. Comparing the
    // last UTF-16 units rather than the last characters answers the same for these suffixes,
    // and takes no copy: a surrogate never equals an ASCII character, ignoring case or not.
    const auto endsWith = [&name](const QString& suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); };
    if (endsWith(QStringLiteral(".js")) || endsWith(QStringLiteral(".jsx")) || endsWith(QStringLiteral(".jsxbin")))
        return JavaScriptKind;
    if (endsWith(QStringLiteral(".scpt")))
        return AppleScriptKind;
    return {};
}
