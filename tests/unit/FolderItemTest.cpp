/*
 * Checks the listing of folders, the lookup of names, visibility, links and saved locations
 * against real entries in temporary folders. A folder is read either by position, through Count
 * and Item, or by name, through Child, which looks past differences of case and Unicode form. The
 * tests of the text functions use plain strings, and require that comparing two texts and
 * comparing their keys give the same answer. Names that are not UTF-8 are put on disk with C file
 * calls, because there the exact bytes matter.
 */
#include "FolderItem.h"
#include "FileName.h"
#include "Text.h"
#include "support/ByteTempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Opening for writing is enough to create the file; it is closed, still empty, when the QFile
// goes.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(FolderItem, ItemsComeInByteOrderOfTheirNames)
{
    QTemporaryDir dir;
    for (const char* name : {"b.jsx", "B.jsx", "a.jsx", "\xe3\x82\xb9.jsx"})
        Touch(dir.filePath(QString::fromUtf8(name)));
    const FolderItem folder(dir.path());
    ASSERT_EQ(folder.Count(), 4);
    // The bytes decide: B is 0x42, a is 0x61, b is 0x62, and the katakana letter starts with 0xE3.
    // An order that ignored case would put a.jsx first.
    EXPECT_EQ(folder.Item(1)->Name(), "B.jsx");
    EXPECT_EQ(folder.Item(2)->Name(), "a.jsx");
    EXPECT_EQ(folder.Item(3)->Name(), "b.jsx");
    EXPECT_EQ(folder.Item(4)->Name(), QString::fromUtf8("\xe3\x82\xb9.jsx"));
    // Positions run from 1 to Count, and one step outside on either side gives no item.
    EXPECT_FALSE(folder.Item(0));
    EXPECT_FALSE(folder.Item(5));
}

TEST(FolderItem, ChildMatchesIgnoringCaseAndNormalization)
{
    QTemporaryDir dir;
    const QString decomposed =
        QString::fromUtf8("\xe3\x82\xb9\xe3\x82\xaf\xe3\x83\xaa\xe3\x83\x95\xe3\x82\x9a\xe3\x83\x88");
    // The fifth of the six code points is a combining mark. Composition joins it to the letter
    // before it, which leaves five, so the folder on disk and the name asked for differ in their
    // bytes.
    const QString precomposed = decomposed.normalized(QString::NormalizationForm_C);
    ASSERT_NE(decomposed, precomposed);
    QDir(dir.path()).mkdir(precomposed);
    QDir(dir.path()).mkdir("Presets.localized");
    const FolderItem folder(dir.path());
    EXPECT_TRUE(folder.Child(decomposed).Exists());
    // The item takes the name found on disk, not the spelling it was asked by.
    EXPECT_EQ(folder.Child(decomposed).Name(), precomposed);
    EXPECT_TRUE(folder.Child("presets.LOCALIZED").Directory());
    EXPECT_FALSE(folder.Child("missing").Exists());
    // With no match the item keeps the name asked for and says that it does not exist.
    EXPECT_EQ(folder.Child("missing").Name(), "missing");

    // A name outside ASCII may equal an ASCII one (the Kelvin sign composes to K); two names
    // that both match leave none to choose.
    QDir(dir.path())
        .mkdir(QString::fromUtf8("\xe2\x84\xaa"
                                 "elvin"));
    // This needs a file system that heeds case. On one that does not, the second mkdir fails and
    // the single folder would answer to TOOLS.
    QDir(dir.path()).mkdir("Tools");
    QDir(dir.path()).mkdir("tools");
    EXPECT_EQ(folder.Child("KELVIN").Name(),
              QString::fromUtf8("\xe2\x84\xaa"
                                "elvin"));
    EXPECT_FALSE(folder.Child("TOOLS").Exists());
    // Lookups made while this object lives must find the same entries as those made without it.
    const FolderItem::ReadOnce readOnce;
    EXPECT_TRUE(folder.Child("PRESETS.localized").Exists());
    EXPECT_EQ(folder.Child("kelvin").Name(),
              QString::fromUtf8("\xe2\x84\xaa"
                                "elvin"));
}

TEST(FolderItem, HiddenFileAndLeadingDotMakeItemsInvisible)
{
    QTemporaryDir dir;
    Touch(dir.filePath("shown.jsx"));
    Touch(dir.filePath("secret.jsx"));
    Touch(dir.filePath(".dot.jsx"));
    // A .hidden file names, one to a line, the entries of its own folder that file managers leave
    // out.
    QFile hidden(dir.filePath(".hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.write("secret.jsx\n");
    // Closing flushes the buffered line to disk before the folder is looked at.
    hidden.close();
    const FolderItem folder(dir.path());
    EXPECT_TRUE(folder.Child("shown.jsx").Visible());
    EXPECT_FALSE(folder.Child("secret.jsx").Visible());
    EXPECT_FALSE(folder.Child(".dot.jsx").Visible());
    folder.Count();
    for (int i = 1; i <= folder.Count(); ++i) {
        const auto item = folder.Item(i);
        // Items reached by position must agree with those found by Child. The .hidden file is
        // itself an entry, and its leading dot makes it invisible.
        EXPECT_EQ(item->Visible(), item->Name() == "shown.jsx") << item->Name().toStdString();
    }
}

TEST(FolderItem, ParentAndSaveInfo)
{
    const FolderItem item("/usr/share/../share/doc");
    EXPECT_EQ(item.AbsolutePath(), "/usr/share/doc");
    EXPECT_EQ(item.Parent()->AbsolutePath(), "/usr/share");
    // Nothing lies above the root, so a walk up through the parents ends here.
    EXPECT_FALSE(FolderItem("/").Parent());
    EXPECT_EQ(FolderItem::FromSaveInfo(item.GetSaveInfo())->AbsolutePath(), item.AbsolutePath());
    // A relative path names no fixed place, so no item comes back.
    EXPECT_FALSE(FolderItem::FromSaveInfo("relative/path"));
}

TEST(Text, EqualityIgnoresCaseAndLeftRightCountCharacters)
{
    EXPECT_TRUE(TextEquals("ART5", "art5"));
    EXPECT_FALSE(TextEquals("ART5", "ART6"));
    EXPECT_EQ(Right("Tool.JSX", 4), ".JSX");
    // Asking for more characters than the text has gives the whole text.
    EXPECT_EQ(Right("js", 3), "js");
    EXPECT_EQ(Left(".hidden", 1), ".");
    EXPECT_EQ(Left("", 1), "");
    // The emoji takes two UTF-16 units, so the QString has a size of 3 while Len counts 2
    // characters. Right must not cut the pair in half.
    const QString emoji = QString::fromUtf8("a\xf0\x9f\x98\x80");
    EXPECT_EQ(Len(emoji), 2);
    EXPECT_EQ(Right(emoji, 1), QString::fromUtf8("\xf0\x9f\x98\x80"));
}

TEST(Text, KeysAreEqualExactlyForEqualTexts)
{
    // Greek final and capital sigma, a letter above U+FFFF, a sharp s that folds to "ss" only
    // in full folding, a dotless i.
    const std::pair<const char*, const char*> pairs[] = {{"ART5", "art5"},
                                                         {"/A/Tools", "/a/tOOLS"},
                                                         {"\xcf\x82", "\xce\xa3"},
                                                         {"\xf0\x90\x90\x80", "\xf0\x90\x90\xa8"},
                                                         {"\xc3\x9f", "ss"},
                                                         {"\xc4\xb1", "i"},
                                                         {"a\xcc\x88", "\xc3\xa4"},
                                                         {"ART5", "ART6"},
                                                         {"", "a"}};
    for (const auto& [first, second] : pairs) {
        const QString a = QString::fromUtf8(first);
        const QString b = QString::fromUtf8(second);
        // The table does not say which pairs are equal. What is tested is that keys and TextEquals
        // agree, so that a lookup by key finds what a comparison would.
        EXPECT_EQ(TextKey(a) == TextKey(b), TextEquals(a, b)) << first << " / " << second;
    }
    // A lone surrogate, as a name's byte that is not UTF-8 is kept, stands for itself.
    const QString lone = QString(QChar(0xDC81)) + u'A';
    // The letter after the surrogate still folds, so A and a give one key, while 0xDC81 and 0xDC82
    // stay apart. Turning both into U+FFFD would make different file names equal.
    EXPECT_EQ(TextKey(lone), TextKey(QString(QChar(0xDC81)) + u'a'));
    EXPECT_NE(TextKey(lone), TextKey(QString(QChar(0xDC82)) + u'a'));
}

TEST(FolderItem, ListedItemsTellFoldersFromFilesAndFollowLinks)
{
    QTemporaryDir dir;
    Touch(dir.filePath("script.jsx"));
    QDir(dir.path()).mkdir("Tools");
    ASSERT_TRUE(QFile::link(dir.filePath("Tools"), dir.filePath("Link to Tools")));
    ASSERT_TRUE(QFile::link(dir.filePath("script.jsx"), dir.filePath("Link to script.jsx")));
    const FolderItem folder(dir.path());
    ASSERT_EQ(folder.Count(), 4);
    for (int i = 1; i <= 4; ++i) {
        const auto item = folder.Item(i);
        // Only the folder and the link to it have "Tools" in their names, so each link has to
        // answer as its target does.
        const bool folderLike = item->Name().contains("Tools");
        EXPECT_EQ(item->Directory(), folderLike) << item->Name().toStdString();
        EXPECT_EQ(item->KindOfItem(), folderLike ? FolderItem::Kind::Folder : FolderItem::Kind::File);
    }
    EXPECT_EQ(folder.Child("gone").KindOfItem(), FolderItem::Kind::Missing);
}

TEST(FolderItem, NameThatIsNotUtf8KeepsItsBytes)
{
    ByteTempDir dir;
    const QByteArray folderBytes = QFile::encodeName(dir.path());
    // The bytes 0xFF and 0xFE never occur in UTF-8, so no decoder can take them for text.
    const QByteArray name = "bad\xff\xfe.jsx";
    const QByteArray hiddenName = "hid\xff.jsx";
    for (const QByteArray& file : {name, hiddenName, QByteArray(".hidden")}) {
        // The name goes to the C library as bytes; QFile would want it as a QString first.
        std::FILE* made = std::fopen((folderBytes + '/' + file).constData(), "w");
        ASSERT_TRUE(made);
        if (file == ".hidden")
            std::fputs((hiddenName + '\n').constData(), made);
        std::fclose(made);
    }

    const FolderItem folder(dir.path());
    ASSERT_EQ(folder.Count(), 3);
    // In byte order .hidden comes first, then the name with "bad", then the one with "hid", which
    // fixes the positions 2 and 3 used here.
    const FolderItem item = *folder.Item(2);
    EXPECT_EQ(item.Name(), QStringLiteral("bad\uFFFD\uFFFD.jsx"));
    // The name for display has a U+FFFD for each odd byte, but the path must still give back the
    // bytes themselves, or the file could not be opened again.
    EXPECT_EQ(FileNameBytes(item.AbsolutePath()), folderBytes + '/' + name);
    EXPECT_TRUE(item.Exists());
    EXPECT_TRUE(item.Visible());
    // The line in .hidden holds the same 0xFF byte, so it has to be matched without loss to hide
    // this file.
    EXPECT_FALSE(folder.Item(3)->Visible());
    // The bytes are escaped by their own values. Escaping the displayed name would give %EF%BF%BD
    // for each and lead to no file.
    EXPECT_TRUE(item.URLPath().endsWith(QStringLiteral("/bad%FF%FE.jsx"))) << item.URLPath().toStdString();
    EXPECT_EQ(FileNameBytes(item.CanonicalPath()), FileNameBytes(item.AbsolutePath()));
    EXPECT_EQ(FileNameBytes(FolderItem::FromSaveInfo(item.GetSaveInfo())->AbsolutePath()), folderBytes + '/' + name);
    EXPECT_EQ(QUrl(FolderItem(QStringLiteral("/a b/it's ス")).URLPath()).toLocalFile(), "/a b/it's ス");
}

TEST(FolderItem, LinkToNothingDoesNotExist)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
    const FolderItem link = FolderItem(dir.path()).Child("dangling");
    // Both questions are about the target of the link, and there is none.
    EXPECT_FALSE(link.Exists());
    EXPECT_FALSE(link.Directory());
    // It is still an entry of its folder, which shows it as a file.
    EXPECT_EQ(link.KindOfItem(), FolderItem::Kind::File);
}
