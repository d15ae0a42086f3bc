#include "ScriptKind.h"

QString ScriptKind(const QString& name)
{
    const auto endsWith = [&name](QStringView suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); };
    if (endsWith(u".js") || endsWith(u".jsx") || endsWith(u".jsxbin"))
        return QStringLiteral("JS");
    if (endsWith(u".scpt"))
        return QStringLiteral("AS");
    return {};
}
