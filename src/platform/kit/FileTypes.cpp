#include "FileTypes.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool IsWildcard(QChar c) { return c == u'*' || c == u'?' || c == u'[' || c == u'\\'; }

// A pattern other than "*" and a plain ending, kept so as to tell whether a name might match
// it: the names it matches start with its literal start, end with its literal end, hold its
// longest literal run, end in one of the characters its last element allows, and match its
// expression ignoring case. Patterns and names are compared in lower case.
struct OtherPattern {
    QString start;
    QString end;
    QString run;
    std::optional<QString> lastCharacters; // nothing: any
    QRegularExpression expression;

    bool MightMatch(const QString& lowerName) const
    {
        // The cheapest tests first: most names fail the first.
        if (lastCharacters && (lowerName.isEmpty() || !lastCharacters->contains(lowerName.back())))
            return false;
        if (lowerName.size() < start.size() + end.size() || !lowerName.endsWith(end) || !lowerName.startsWith(start))
            return false;
        // Compiled at its first use; one that does not compile might match anything.
        return lowerName.contains(run) && (!expression.isValid() || expression.match(lowerName).hasMatch());
    }
};

// The characters a closing "[...]" of ASCII characters and ranges allows; nothing for any
// other ending, which might allow any character.
std::optional<QString> LastCharactersOf(const QString& pattern)
{
    if (pattern.isEmpty())
        return std::nullopt;
    if (!IsWildcard(pattern.back()) && pattern.back() != u']')
        return QString(pattern.back());
    if (pattern.back() != u']')
        return std::nullopt;
    const qsizetype open = pattern.lastIndexOf(u'[');
    if (open < 0 || open + 2 >= pattern.size())
        return std::nullopt;
    const QString inside = pattern.mid(open + 1, pattern.size() - open - 2);
    if (inside.startsWith(u'!') || inside.startsWith(u'^') || inside.contains(u'[') || inside.contains(u'\\'))
        return std::nullopt;
    QString allowed;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar first = inside[i];
        if (first.unicode() >= 0x80)
            return std::nullopt;
        if (i + 2 < inside.size() && inside[i + 1] == u'-') {
            const QChar last = inside[i + 2];
            if (last.unicode() >= 0x80 || last < first)
                return std::nullopt;
            for (char16_t c = first.unicode(); c <= last.unicode(); ++c)
                allowed.append(QChar(c));
            i += 2;
        } else {
            allowed.append(first);
        }
    }
    // Matched ignoring case: both cases of each letter.
    return allowed.toLower() + allowed.toUpper();
}

QString LongestLiteralRun(const QString& pattern)
{
    QString longest;
    QString current;
    bool inClass = false;
    for (const QChar c : pattern) {
        if (inClass) {
            inClass = c != u']';
            continue;
        }
        if (IsWildcard(c) || c == u']') {
            inClass = c == u'[';
            if (current.size() > longest.size())
                longest = current;
            current.clear();
            continue;
        }
        current.append(c);
    }
    return current.size() > longest.size() ? current : longest;
}

// The name patterns of every type database that Qt reads, as update-mime-database lists them
// beside each database ("globs2"). Qt matches a name against these patterns alone, and its
// answer depends only on which of them match.
struct Patterns {
    // Plain endings ("*.js" gives ".js") in lower case, longest first: those of one character,
    // and the others by their last two characters.
    std::vector<QString> oneCharacterEndings;
    QHash<quint32, std::vector<QString>> endingsByLastTwo;
    // The other patterns, by the first character of their literal start; those without one.
    QHash<QChar, std::vector<OtherPattern>> othersByFirstCharacter;
    std::vector<OtherPattern> othersWithoutStart;

    static quint32 LastTwo(const QString& text)
    {
        return (quint32(text[text.size() - 2].unicode()) << 16) | text.back().unicode();
    }
    void AddEnding(const QString& ending)
    {
        if (ending.size() == 1)
            oneCharacterEndings.push_back(ending);
        else
            endingsByLastTwo[LastTwo(ending)].push_back(ending);
    }
};

QStringList MimeFolders()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                     QStandardPaths::LocateDirectory);
}

bool AddPatternsOf(const QString& folder, Patterns& patterns)
{
    QFile file(folder + QStringLiteral("/globs2"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(':');
        // weight:type:pattern[:flags]
        if (fields.size() < 3 || fields.size() > 4)
            return false;
        const QString pattern = QString::fromUtf8(fields[2]).toLower();
        if (pattern.isEmpty() || pattern == u"__noglobs__")
            continue;
        const bool plainEnding =
            pattern.startsWith(u'*') && std::none_of(pattern.begin() + 1, pattern.end(), IsWildcard);
        if (plainEnding && pattern.size() > 1) {
            patterns.AddEnding(pattern.mid(1));
            continue;
        }
        OtherPattern other;
        const auto firstWildcard = std::find_if(pattern.begin(), pattern.end(), IsWildcard);
        other.start = QString(pattern.begin(), firstWildcard - pattern.begin());
        if (firstWildcard != pattern.end()) {
            const auto lastWildcard =
                std::find_if(pattern.rbegin(), pattern.rend(), [](QChar c) { return IsWildcard(c) || c == u']'; });
            other.end = pattern.right(lastWildcard - pattern.rbegin());
        }
        other.run = LongestLiteralRun(pattern);
        other.lastCharacters = LastCharactersOf(pattern);
        other.expression = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
        if (other.start.isEmpty())
            patterns.othersWithoutStart.push_back(std::move(other));
        else
            patterns.othersByFirstCharacter[other.start.front()].push_back(std::move(other));
    }
    return true;
}

// Nothing when some database lists no patterns, or when Qt may use its own built-in one.
std::optional<Patterns> ReadPatterns()
{
    const QStringList folders = MimeFolders();
    const bool hasBaseTypes = std::any_of(folders.begin(), folders.end(), [](const QString& folder) {
        return QFile::exists(folder + QStringLiteral("/packages/freedesktop.org.xml"));
    });
    if (!hasBaseTypes)
        return std::nullopt;
    Patterns patterns;
    for (const QString& folder : folders) {
        if (!AddPatternsOf(folder, patterns))
            return std::nullopt;
    }
    for (auto& endings : patterns.endingsByLastTwo)
        std::sort(endings.begin(), endings.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return patterns;
}

// Names that end in the same characters, exactly, over the length of the longest plain ending
// that they match, and that no other pattern might match, match the same patterns: that end
// is their kind. Nothing for a name some other pattern might match, that is all ending, or
// whose lower case is of another length.
// The name in lower case as QString::toLower gives it, in a buffer kept from call to call:
// for ASCII that is A to Z made a to z.
const QString& LowerCase(const QString& name)
{
    static QString lower;
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        lower = name.toLower();
        return lower;
    }
    lower.resize(name.size());
    QChar* out = lower.data();
    for (const QChar c : name)
        *out++ = (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return lower;
}

std::optional<QString> KindOfName(const Patterns& patterns, const QString& name)
{
    const QString& lower = LowerCase(name);
    if (lower.size() != name.size())
        return std::nullopt;
    const auto mightMatch = [&lower](const std::vector<OtherPattern>& others) {
        return std::any_of(others.begin(), others.end(),
                           [&lower](const OtherPattern& other) { return other.MightMatch(lower); });
    };
    if (mightMatch(patterns.othersWithoutStart))
        return std::nullopt;
    if (!lower.isEmpty()) {
        const auto others = patterns.othersByFirstCharacter.constFind(lower.front());
        if (others != patterns.othersByFirstCharacter.cend() && mightMatch(*others))
            return std::nullopt;
    }
    const auto kindOf = [&](const QString& ending) -> std::optional<QString> {
        // A name that is all ending ("*.gz" and ".gz") may or may not match: it has no kind.
        if (ending.size() == lower.size())
            return std::nullopt;
        // Most names end in lower case, as the ending is kept: that copy serves.
        if (QStringView(name).right(ending.size()) == ending)
            return ending;
        return name.right(ending.size());
    };
    if (lower.size() >= 2) {
        const auto endings = patterns.endingsByLastTwo.constFind(Patterns::LastTwo(lower));
        if (endings != patterns.endingsByLastTwo.cend()) {
            for (const QString& ending : *endings) {
                if (lower.endsWith(ending))
                    return kindOf(ending);
            }
        }
    }
    for (const QString& ending : patterns.oneCharacterEndings) {
        if (lower.endsWith(ending))
            return kindOf(ending);
    }
    return QString();
}

QMimeType AskDatabase(const QString& name)
{
    static const QMimeDatabase database;
    const QList<QMimeType> types = database.mimeTypesForFileName(name);
    return types.isEmpty() ? QMimeType() : types.first();
}

} // namespace

QMimeType FileTypeForName(const QString& fileName)
{
    static const std::optional<Patterns> patterns = ReadPatterns();
    static QHash<QString, QMimeType> byKind;
    static QHash<QString, QMimeType> byName;
    const std::optional<QString> kind = patterns ? KindOfName(*patterns, fileName) : std::nullopt;
    QHash<QString, QMimeType>& known = kind ? byKind : byName;
    const QString& key = kind ? *kind : fileName;
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    return *known.insert(key, AskDatabase(fileName));
}
