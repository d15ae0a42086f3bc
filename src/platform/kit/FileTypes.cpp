#include "FileTypes.h"

#include <QList>
#include <QMimeDatabase>

#include <array>
#include <optional>

namespace {

// The kinds of file that the palette lists, the only names asked about by the thousand.
constexpr std::array<QStringView, 4> kListedEndings{u".js", u".jsx", u".jsxbin", u".scpt"};

QMimeType AskDatabase(const QString& name)
{
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(name);
    return types.isEmpty() ? QMimeType() : types.first();
}

} // namespace

QMimeType FileTypeForName(const QString& fileName)
{
    // Kept for the run, as Qt keeps the database: one answer per kind of script, asked for a
    // name that holds nothing but its ending.
    static std::array<std::optional<QMimeType>, kListedEndings.size()> byKind;
    for (std::size_t kind = 0; kind < kListedEndings.size(); ++kind) {
        const QStringView ending = kListedEndings[kind];
        if (!fileName.endsWith(ending, Qt::CaseInsensitive))
            continue;
        std::optional<QMimeType>& known = byKind[kind];
        if (!known)
            known = AskDatabase(u'x' + ending.toString());
        return *known;
    }
    return AskDatabase(fileName);
}
