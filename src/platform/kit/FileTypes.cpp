#include "FileTypes.h"

#include <QFile>
#include <QList>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// The kinds of file that the palette lists, the only names asked about by the thousand.
constexpr std::array<QStringView, 4> kListedEndings{u".js", u".jsx", u".jsxbin", u".scpt"};

bool IsWildcard(QChar c) { return c == u'*' || c == u'?' || c == u'[' || c == u'\\' || c == u']'; }

// A pattern of the database that may give a listed file a type other than that of its
// extension alone ("README*", "*.so.[0-9]*", a whole name). A name it matches holds its first
// literal run: at the start when the pattern starts with it.
struct Claim {
    QString literal;
    bool atStart = false;
    QRegularExpression expression;

    bool Matches(const QString& name) const
    {
        const bool holdsLiteral =
            atStart ? name.startsWith(literal, Qt::CaseInsensitive) : name.contains(literal, Qt::CaseInsensitive);
        return holdsLiteral && expression.match(name).hasMatch();
    }
};

// Whether a closing class ("[0-9]", in lower case) may hold that character.
bool ClassMayHold(QStringView inside, QChar c)
{
    if (inside.startsWith(u'!') || inside.startsWith(u'^'))
        return true;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        if (i + 2 < inside.size() && inside[i + 1] == u'-') {
            if (inside[i] <= c && c <= inside[i + 2])
                return true;
            i += 2;
        } else if (inside[i] == c) {
            return true;
        }
    }
    return false;
}

// Whether a pattern, in lower case, may match a name with a listed ending: it ends in a
// wildcard, in a class that may hold such a name's last character, or in a literal end that
// such a name's could be.
bool MayEndAsListed(QStringView pattern)
{
    const auto lastWildcard = std::find_if(pattern.rbegin(), pattern.rend(), IsWildcard);
    const QStringView end = pattern.right(lastWildcard - pattern.rbegin());
    const qsizetype open = pattern.lastIndexOf(u'[');
    const bool endsInClass = end.isEmpty() && pattern.endsWith(u']') && open >= 0;
    if (end.isEmpty() && !endsInClass)
        return true;
    return std::any_of(kListedEndings.begin(), kListedEndings.end(), [&](QStringView ending) {
        if (endsInClass)
            return ClassMayHold(pattern.sliced(open + 1, pattern.size() - open - 2), ending.back());
        return end.endsWith(ending) || ending.endsWith(end);
    });
}

bool AddClaimsOf(const QString& folder, std::vector<Claim>& claims)
{
    QFile file(folder + QStringLiteral("/globs2"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // weight:type:pattern[:flags]
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3 || fields.size() > 4)
            return false;
        const QString pattern = QString::fromUtf8(fields[2]).toLower();
        const bool caseSensitive = fields.size() == 4 && fields[3].split(',').contains("cs");
        const bool listedEndingAlone = !caseSensitive && pattern.startsWith(u'*')
            && std::find(kListedEndings.begin(), kListedEndings.end(), QStringView(pattern).mid(1))
                != kListedEndings.end();
        if (pattern.isEmpty() || pattern == u"__noglobs__" || listedEndingAlone || !MayEndAsListed(pattern))
            continue;
        Claim claim;
        const auto from = std::find_if(pattern.begin(), pattern.end(), [](QChar c) { return c != u'*' && c != u'?'; });
        claim.atStart = from == pattern.begin();
        claim.literal = QString(from, std::find_if(from, pattern.end(), IsWildcard) - from);
        claim.expression = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
        claims.push_back(std::move(claim));
    }
    return true;
}

// Nothing when some database's patterns cannot be read, or when Qt may use its own built-in
// database.
std::optional<std::vector<Claim>> ReadClaims()
{
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                          QStandardPaths::LocateDirectory);
    const bool hasBaseTypes = std::any_of(folders.begin(), folders.end(), [](const QString& folder) {
        return QFile::exists(folder + QStringLiteral("/packages/freedesktop.org.xml"));
    });
    if (!hasBaseTypes)
        return std::nullopt;
    std::vector<Claim> claims;
    for (const QString& folder : folders) {
        if (!AddClaimsOf(folder, claims))
            return std::nullopt;
    }
    return claims;
}

// The listed ending of the name, matched as the palette matches it; nothing for a name that is
// all ending.
std::optional<std::size_t> ListedKindOf(const QString& name)
{
    for (std::size_t kind = 0; kind < kListedEndings.size(); ++kind) {
        const QStringView ending = kListedEndings[kind];
        if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
            return kind;
    }
    return std::nullopt;
}

QMimeType AskDatabase(const QString& name)
{
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(name);
    return types.isEmpty() ? QMimeType() : types.first();
}

} // namespace

QMimeType FileTypeForName(const QString& fileName)
{
    // Read once for the run, as Qt reads the database once.
    static const std::optional<std::vector<Claim>> claims = ReadClaims();
    static std::array<std::optional<QMimeType>, kListedEndings.size()> byKind;
    const std::optional<std::size_t> kind = ListedKindOf(fileName);
    const auto claimed = [&fileName](const Claim& claim) { return claim.Matches(fileName); };
    if (!kind || !claims || std::any_of(claims->begin(), claims->end(), claimed))
        return AskDatabase(fileName);
    std::optional<QMimeType>& known = byKind[*kind];
    if (!known)
        known = AskDatabase(fileName);
    return *known;
}
