/*
 * Compares FileTypeForName with answers taken straight from the MIME database, over names built
 * from the patterns that the database itself lists. Each pattern is turned into several names,
 * which are then varied in case, given script endings or spoiled by a prefix. A short rule in the
 * test yields the expected type: a script ending decides alone, and any other name gets the
 * database's first answer. The whole list is asked twice, the second time in reverse, so an answer
 * wrongly carried over from one name to another shows in one of the two orders.
 */
#include "FileTypes.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Several patterns can match one name, and the first type is the one that counts. With no match
// the result is empty, which is also the name of an invalid QMimeType.
QString DatabaseAnswer(const QString& name)
{
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(name);
    return types.isEmpty() ? QString() : types.first().name();
}

// A name that the pattern matches: each wildcard given one character, or none.
QString NameFrom(const QString& pattern, const QString& forStar)
{
    QString name;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            name += forStar;
        } else if (c == u'?') {
            name += u'q';
        } else if (c == u'[') {
            // Takes the first character of the set and moves on to the closing bracket: "x.[ch]"
            // becomes "x.c". Without a closing bracket the rest of the pattern is dropped.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            name += pattern[i + 1];
            i = close < 0 ? pattern.size() : close;
        } else {
            name += c;
        }
    }
    return name;
}

std::vector<QString> PatternsOfTheDatabase()
{
    std::vector<QString> patterns;
    // Both the system and the user can have a mime folder, so the patterns of all data folders are
    // gathered, duplicates included.
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                          QStandardPaths::LocateDirectory);
    for (const QString& folder : folders) {
        QFile file(folder + QStringLiteral("/globs2"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(':');
            // The first three fields are weight, type and pattern; further ones, such as flags,
            // are not used. The empty piece after the last line break has too few fields and falls
            // out here.
            if (!line.startsWith('#') && fields.size() >= 3)
                patterns.push_back(QString::fromUtf8(fields[2]));
        }
    }
    return patterns;
}

} // namespace

// A script's answer is the database's for its ending alone, and any other name's the database's
// own, whichever name of a kind was asked first.
TEST(FileTypes, AnswersAsTheDatabaseForNamesOfEveryPattern)
{
    const std::vector<QString> patterns = PatternsOfTheDatabase();
    // Without an installed MIME database the loops below would check next to nothing and still
    // pass.
    ASSERT_GT(patterns.size(), 100U);
    std::vector<QString> names;
    for (const QString& pattern : patterns) {
        // For "*.gz" these give ".gz", "Tool 12.gz", "README..gz" and "a.b.gz".
        for (const QString& star :
             {QString(), QStringLiteral("Tool 12"), QStringLiteral("README."), QStringLiteral("a.b")}) {
            const QString name = NameFrom(pattern, star);
            names.push_back(name);
            // Some patterns heed case, as *.C for C++ does, so the upper-case name may rightly
            // have another type.
            names.push_back(name.toUpper());
            for (const char* ending : {".jsx", ".JS", ".jsxbin", ".Scpt"})
                names.push_back(name + QString::fromLatin1(ending));
            // The prefix breaks patterns that are fixed names: "makefile" becomes "xmakefile".
            names.push_back(QStringLiteral("x") + name);
        }
    }
    // Scripts, and scripts that other patterns claim.
    for (const char* name : {"Export 12.jsx",
                             "Export 13.jsx",
                             "a.js",
                             "B.JS",
                             "a.jsxbin",
                             "a.scpt",
                             "Tool.JSX",
                             "README.jsx",
                             "readme.jsx",
                             "Makefile.jsx",
                             "makefile",
                             "libx.so.1.jsx",
                             "x.1",
                             "x.anim1",
                             "x.animj",
                             "123.vdr",
                             "core",
                             "CORE",
                             "a.C",
                             "a.c",
                             "a.tar.gz",
                             "A.TAR.GZ",
                             "x.gz",
                             "ChangeLog",
                             "\xc4\xb0.jsx",
                             "\xe6\x96\x87\xe5\xad\x97 1.jsx",
                             "",
                             "."}) {
        names.push_back(QString::fromUtf8(name));
    }
    // A script ending is looked up behind the plain stem x, so "Makefile.jsx" is expected to have
    // the type of "x.jsx", whatever the database says of the full name. None of the four endings
    // is the tail of another, so their order does not matter.
    const auto expected = [](const QString& name) {
        for (const char* ending : {".js", ".jsx", ".jsxbin", ".scpt"}) {
            if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
                return DatabaseAnswer(QStringLiteral("x") + QLatin1String(ending));
        }
        return DatabaseAnswer(name);
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& name : names)
            EXPECT_EQ(FileTypeForName(name).name(), expected(name)) << name.toStdString();
        std::reverse(names.begin(), names.end());
    }
    // Scripts whose names other patterns claim are scripts all the same.
    for (const char* name : {"README.jsx", "Makefile.jsx", "libx.so.1.jsx", "core.jsx"})
        EXPECT_EQ(FileTypeForName(QString::fromLatin1(name)), FileTypeForName(QStringLiteral("Export.jsx"))) << name;
    // The type is written out here, while the checks above take theirs from the database; it holds
    // where the database gives .js this name.
    EXPECT_EQ(FileTypeForName(QStringLiteral("README.JS")).name(), QStringLiteral("application/javascript"));
}
