#include "ScriptKind.h"

#include <utility>

ScriptSuffix ScriptFileTest(const QString& name)
{
    // A name shorter than a suffix is compared whole, and so does not match it. Comparing the
    // last UTF-16 units rather than the last characters answers the same for these suffixes,
    // and takes no copy: a surrogate never equals an ASCII character, ignoring case or not.
    const std::pair<QString, const QString&> suffixes[] = {{QStringLiteral(".js"), JavaScriptKind},
                                                           {QStringLiteral(".jsx"), JavaScriptKind},
                                                           {QStringLiteral(".jsxbin"), JavaScriptKind},
                                                           {QStringLiteral(".scpt"), AppleScriptKind}};
    for (const auto& [suffix, kind] : suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return {kind, suffix.size()};
    }
    return {};
}

QString ScriptKind(const QString& name) { return ScriptFileTest(name).kind; }
