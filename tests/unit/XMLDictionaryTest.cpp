/*
 * Checks that dictionaries written as XML have the exact expected text and that reading the text
 * gives the same values back, in both the plist and the xmldict kind. The writer tests compare
 * text from ExportXMLString or a saved file, the round-trip tests feed that text to LoadXML, and
 * the reader tests start from handwritten documents. ExpectSameValue is the common comparison for
 * what was read. LoadXML adds to the dictionary it is given, so the tests use a fresh target for
 * each document unless merging is what they check. The nesting bound ties both sides together:
 * whatever the writer agrees to write must be readable.
 */
#include "XMLDictionary.h"

#include "Collection.h"
#include "MemoryBlock.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
const QString PlistDoctype = QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n");

// An object of a kind the writer has no element for, used to reach its fallback.
class Other : public Object {};

DictionaryRef MakeDictionary(std::initializer_list<std::pair<Variant, Variant>> entries)
{
    auto dictionary = std::make_shared<Dictionary>();
    // Entries go in one by one in the order listed, and the expected texts rely on the writer
    // keeping that order.
    for (const auto& [key, value] : entries)
        dictionary->SetValue(key, value);
    return dictionary;
}

CollectionRef MakeCollection(std::initializer_list<Variant> items)
{
    auto collection = std::make_shared<Collection>();
    for (const Variant& item : items)
        collection->Add(item);
    return collection;
}

DictionaryRef PreferencesLike()
{
    // Numbers and booleans are mixed within one collection, so the expected text shows that the
    // element is chosen for each item and not once per array.
    return MakeDictionary({{"WindowSetting", MakeCollection({570, 300, 150, 150, false})},
                           {"Setting", MakeCollection({true, true, true, false})}});
}

// Containers equal by content, other values by the variant's own equality.
void ExpectSameValue(const Variant& expected, const Variant& actual, const QString& where)
{
    // The traces of the recursive calls add up, so a failure deep inside names its path, such as
    // root/array/4. Values must not contain themselves, or the recursion would not end.
    SCOPED_TRACE(where.toStdString());
    if (const auto dictionary = expected.As<Dictionary>()) {
        const auto read = actual.As<Dictionary>();
        // A failed ASSERT leaves only this call. The caller goes on with the next entry, so one
        // mismatch does not hide the others.
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Count(), dictionary->Count());
        for (int i = 0; i < dictionary->Count(); ++i) {
            // Keys are compared by position, so the order of entries counts too. They are compared
            // as text because a key that was a number is written as text and reads back as a
            // string.
            EXPECT_EQ(read->Key(i).ToText(), dictionary->Key(i).ToText());
            ExpectSameValue(dictionary->ValueAt(i), read->ValueAt(i), where + "/" + dictionary->Key(i).ToText());
        }
    } else if (const auto collection = expected.As<Collection>()) {
        const auto read = actual.As<Collection>();
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Count(), collection->Count());
        // Collections count from 1, unlike the dictionary indexes above, which start at 0.
        for (int i = 1; i <= collection->Count(); ++i)
            ExpectSameValue(collection->Item(i), read->Item(i), where + "/" + QString::number(i));
    } else if (const auto block = expected.As<MemoryBlock>()) {
        const auto read = actual.As<MemoryBlock>();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Bytes(), block->Bytes());
    } else if (expected.IsString()) {
        // Equality of variants ignores case; the text must come back exactly.
        ASSERT_TRUE(actual.IsString());
        EXPECT_EQ(actual.ToText(), expected.ToText());
    } else {
        EXPECT_TRUE(actual == expected) << actual.ToText().toStdString();
    }
}

QByteArray HundredBytes()
{
    QByteArray bytes;
    // The cast keeps the low eight bits of i * 7, so the bytes include zero at i = 0, values above
    // 127 from i = 19 on, and wrapped ones such as 259, which becomes 3. Data handled as text
    // anywhere on the way would not survive this.
    for (int i = 0; i < 100; ++i)
        bytes.append(static_cast<char>(i * 7));
    return bytes;
}

// Collections nested `depth` deep under the key "a", the innermost holding one integer.
DictionaryRef NestedCollections(int depth)
{
    auto innermost = MakeCollection({1});
    CollectionRef outer = innermost;
    // The innermost collection is already the first level, so the loop adds depth - 1 more: depth
    // 3 gives three collections around the integer.
    for (int i = 1; i < depth; ++i)
        outer = MakeCollection({outer});
    return MakeDictionary({{"a", outer}});
}

// A document with that many arrays nested under the key "a", around `innermost`.
QString NestedArrays(int arrays, bool plist = true, const QString& innermost = "<integer>1</integer>")
{
    // Builds the text directly instead of through the writer, so the reader's bound can be tested
    // with documents the writer refuses to produce. The plist form has one element level more than
    // the xmldict form, because "plist" and "dict" stand where the other has only its root.
    return (plist ? QStringLiteral("<plist version=\"1.0\"><dict>") : QStringLiteral("<xmldict>")) + "<key>a</key>"
        + QString("<array>").repeated(arrays) + innermost + QString("</array>").repeated(arrays)
        + (plist ? "</dict></plist>" : "</xmldict>");
}

} // namespace

TEST(XMLDictionaryWriter, PreferencesComeOutLineForLine)
{
    const QString expected = Declaration + PlistDoctype
        + "<plist version=\"1.0\">\n"
          "<dict>\n"
          "\t<key>WindowSetting</key>\n"
          "\t<array>\n"
          "\t\t<integer>570</integer>\n"
          "\t\t<integer>300</integer>\n"
          "\t\t<integer>150</integer>\n"
          "\t\t<integer>150</integer>\n"
          "\t\t<false/>\n"
          "\t</array>\n"
          "\t<key>Setting</key>\n"
          "\t<array>\n"
          "\t\t<true/>\n"
          "\t\t<true/>\n"
          "\t\t<true/>\n"
          "\t\t<false/>\n"
          "\t</array>\n"
          "</dict>\n"
          "</plist>\n";
    // The whole text is compared, so the declaration, the indentation, the order of keys and the
    // final line break are all part of the check.
    EXPECT_EQ(XMLDictionary::ExportXMLString(PreferencesLike(), true), expected);
}

TEST(XMLDictionaryWriter, XmldictKindHasItsRootDoctypeAndNoDict)
{
    // The entries stand directly in the root, without a "dict" around them, yet keep the single
    // tab they have in a plist. The root's version is the 1.1 that the reader accepts as its
    // highest for this kind.
    const QString expected = Declaration
        + "<!DOCTYPE xmldict PUBLIC \"-//Vennquist//DTD XMLDICT 1.1//EN\" "
          "\"http://www.vennquist.com/DTDs/XMLDict-1.1.dtd\">\n"
          "<xmldict version=\"1.1\">\n"
          "\t<key>n</key>\n"
          "\t<integer>-7</integer>\n"
          "</xmldict>\n";
    EXPECT_EQ(XMLDictionary::ExportXMLString(MakeDictionary({{"n", -7}}), false), expected);
}

// One value with the element expected for it in each kind of document.
struct ValueRow {
    const char* name;
    // A function rather than a value, because the rows are built while the tests are being
    // registered. The value itself is made only when its test runs.
    std::function<Variant()> value;
    QString plist;
    QString xmldict;
};

class XMLDictionaryValueTable : public ::testing::TestWithParam<ValueRow> {};

TEST_P(XMLDictionaryValueTable, WritesTheElementOfEachKind)
{
    const ValueRow& row = GetParam();
    const DictionaryRef dictionary = MakeDictionary({{"v", row.value()}});
    for (const bool plist : {true, false}) {
        SCOPED_TRACE(plist ? "plist" : "xmldict");
        const QString text = XMLDictionary::ExportXMLString(dictionary, plist);
        // The entry must start on a line of its own, one tab in, and be followed directly by a
        // closing tag. This catches extra lines after the element that a search for the element
        // alone would miss.
        const QString entry = "\n\t<key>v</key>\n\t" + (plist ? row.plist : row.xmldict) + "\n</";
        EXPECT_TRUE(text.contains(entry)) << text.toStdString();
    }
}

// Reals are written without an exponent, with no zero before the point and at least one digit
// after it: 0.25 gives .25, -3.0 gives -3.0, and 1.0E-20 vanishes into .0 because no more than
// fifteen decimals appear. Nil, colours, files and unknown objects have no plist element and
// become false there. In an xmldict the first three have their own elements, and an unknown object
// becomes null. The names end up in the test names, where GoogleTest permits no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Values, XMLDictionaryValueTable,
    ::testing::Values(
        ValueRow{"Nil", [] { return Variant(); }, "<false/>", "<null/>"},
        ValueRow{"Integer", [] { return Variant(-2147483647 - 1); }, "<integer>-2147483648</integer>",
                 "<integer>-2147483648</integer>"},
        ValueRow{"RealWithFraction", [] { return Variant(2.5); }, "<real>2.5</real>", "<real>2.5</real>"},
        ValueRow{"RealBelowOne", [] { return Variant(0.25); }, "<real>.25</real>", "<real>.25</real>"},
        ValueRow{"RealWholeNegative", [] { return Variant(-3.0); }, "<real>-3.0</real>", "<real>-3.0</real>"},
        ValueRow{"RealZero", [] { return Variant(0.0); }, "<real>.0</real>", "<real>.0</real>"},
        ValueRow{"RealTooSmall", [] { return Variant(1.0E-20); }, "<real>.0</real>", "<real>.0</real>"},
        ValueRow{"RealFifteenDigits", [] { return Variant(1.0 / 3.0); }, "<real>.333333333333333</real>",
                 "<real>.333333333333333</real>"},
        ValueRow{"RealLarge", [] { return Variant(1.0E16); }, "<real>10000000000000000.0</real>",
                 "<real>10000000000000000.0</real>"},
        ValueRow{"Date", [] { return Variant(Date(86400.0)); }, "<date>" + Date(86400.0).ToText() + "</date>",
                 "<date>" + Date(86400.0).ToText() + "</date>"},
        ValueRow{"StringEscaped", [] { return Variant(QStringLiteral(" a & <b> ")); },
                 "<string> a &amp; &lt;b&gt; </string>", "<string> a &amp; &lt;b&gt; </string>"},
        ValueRow{"Dictionary",
                 [] {
                     // The entries of a nested dictionary move one tab further in, and its closing
                     // tag returns to the level of the opening one. Base64 lines in the rows below
                     // differ: they stay at the level of their tags.
                     return Variant(MakeDictionary({{"x", 1}}));
                 },
                 "<dict>\n\t\t<key>x</key>\n\t\t<integer>1</integer>\n\t</dict>",
                 "<dict>\n\t\t<key>x</key>\n\t\t<integer>1</integer>\n\t</dict>"},
        ValueRow{"MemoryBlock", [] { return Variant(std::make_shared<MemoryBlock>(QByteArray("abc"))); },
                 "<data>\n\tYWJj\n\t</data>", "<data>\n\tYWJj\n\t</data>"},
        ValueRow{"CollectionHasNoKeys",
                 [] {
                     // The empty inner collection shows that it keeps its pair of tags on two
                     // lines when it is an item, just as it does under a key.
                     return Variant(MakeCollection({true, MakeCollection({})}));
                 },
                 "<array>\n\t\t<true/>\n\t\t<array>\n\t\t</array>\n\t</array>",
                 "<array>\n\t\t<true/>\n\t\t<array>\n\t\t</array>\n\t</array>"},
        ValueRow{"FolderItem", [] { return Variant(FolderItem("/tmp/x")); }, "<false/>",
                 "<file>\n\tL3RtcC94\n\t</file>"},
        ValueRow{"OtherObject", [] { return Variant(std::make_shared<Other>()); }, "<false/>", "<null/>"},
        ValueRow{"True", [] { return Variant(true); }, "<true/>", "<true/>"},
        ValueRow{"False", [] { return Variant(false); }, "<false/>", "<false/>"},
        ValueRow{"Color", [] { return Variant(Color::FromRGB(0x12AB3C)); }, "<false/>", "<color>#12AB3C</color>"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(XMLDictionaryWriter, EdgeCases)
{
    struct Case {
        const char* name;
        // Building inside the loop gives each case its own objects, which matters for the one that
        // has to be cleared afterwards.
        std::function<DictionaryRef()> build;
        QString expected;
    };
    const Case cases[] = {
        {"EmptyDictionaryIsAPairOfTags", [] { return MakeDictionary({}); },
         "<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n"},
        {"EmptyCollectionIsAPairOfTags",
         [] {
             return MakeDictionary({{"a", MakeCollection({})}});
         },
         "\t<key>a</key>\n\t<array>\n\t</array>\n</dict>"},
        {"SharedCollectionIsWrittenOnceInFull",
         [] {
             // The same object stands under both keys. It is written in full at the first and as
             // an empty pair of tags at the second, because the writer does not enter a container
             // twice.
             const auto shared = MakeCollection({1});
             return MakeDictionary({{"first", shared}, {"second", shared}});
         },
         "\t<key>first</key>\n\t<array>\n\t\t<integer>1</integer>\n\t</array>\n"
         "\t<key>second</key>\n\t<array>\n\t</array>\n"},
        {"DictionaryInsideItselfIsEmpty",
         [] {
             auto self = std::make_shared<Dictionary>();
             self->SetValue("n", 1);
             // The dictionary now holds a reference to itself. Writing ends because the inner
             // occurrence meets a container already visited and comes out as an empty "dict".
             self->SetValue("self", self);
             return self;
         },
         "\t<key>n</key>\n\t<integer>1</integer>\n\t<key>self</key>\n\t<dict>\n\t</dict>\n</dict>"},
        {"StringsKeepTheirSpaces",
         [] {
             return MakeDictionary({{"s", QStringLiteral("  two  words  ")}});
         },
         "<string>  two  words  </string>"},
        {"KeysThatAreNotStringsAreWrittenAsText",
         [] {
             // The writer turns keys into text, 5 into "5" and 2.5 into "2.5", so their original
             // type is lost in the file.
             return MakeDictionary({{5, true}, {2.5, false}});
         },
         "\t<key>5</key>\n\t<true/>\n\t<key>2.5</key>\n\t<false/>\n"},
        {"EmptyKeyIsAKey",
         [] {
             return MakeDictionary({{"", 1}});
         },
         "\t<key></key>\n\t<integer>1</integer>\n"},
        {"EmptyDataHasNoLine",
         [] {
             // There is no base64 text at all for no bytes, and no blank line may appear in its
             // place.
             return MakeDictionary({{"d", std::make_shared<MemoryBlock>()}});
         },
         "\t<data>\n\t</data>\n"},
        {"CarriageReturnIsACharacterReference",
         [] {
             // An XML parser turns a literal carriage return into a line feed, so only the
             // reference &#13; brings it back. The line feed needs no such help and stays as it
             // is.
             return MakeDictionary({{"s", QStringLiteral("a\rb\nc")}});
         },
         "<string>a&#13;b\nc</string>"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const DictionaryRef dictionary = testCase.build();
        const QString text = XMLDictionary::ExportXMLString(dictionary, true);
        // The expected texts are excerpts, so a case shows only the part it is about and leaves
        // out the declaration and doctype.
        EXPECT_TRUE(text.contains(testCase.expected)) << text.toStdString();
        dictionary->Clear(); // breaks the cycle of the dictionary held inside itself
    }
}

TEST(XMLDictionaryWriter, HundredBytesGiveFourBase64LinesAtTheElementLevel)
{
    const auto dictionary = MakeDictionary({{"d", std::make_shared<MemoryBlock>(HundredBytes())}});
    const QString text = XMLDictionary::ExportXMLString(dictionary, true);
    const qsizetype start = text.indexOf("\t<data>\n");
    const qsizetype end = text.indexOf("\t</data>");
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    // The opening line is 8 characters long with its tab and line break, so the slice begins at
    // the first base64 line and stops before the closing tag.
    const QStringList lines = text.mid(start + 8, end - start - 8).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // 100 bytes give 34 groups of four characters, 136 in all: three lines of 45 and one of 1.
    // Since 45 is not a multiple of four, groups run across line ends, and the lines must be
    // joined before decoding.
    const int lengths[] = {45, 45, 45, 1};
    QString joined;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(lines[i].startsWith('\t') && !lines[i].startsWith("\t\t"));
        EXPECT_EQ(lines[i].size() - 1, lengths[i]);
        joined += lines[i].mid(1);
    }
    EXPECT_EQ(joined.size(), 136);
    EXPECT_EQ(QByteArray::fromBase64(joined.toLatin1()), HundredBytes());
}

TEST(XMLDictionaryWriter, NestingBeyondTheReadersBoundIsNotWritten)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath("deep.plist"));
    // A good file is saved first, so the refused save at the end has something it could damage.
    ASSERT_TRUE(XMLDictionary::SaveXML(PreferencesLike(), file, true));
    QFile earlier(file.AbsolutePath());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    // The same QFile is opened again later, which needs it closed here and then reads from the
    // start.
    earlier.close();

    // 510 arrays and the integer below the element that holds the entries, the most that reads:
    // 512 element levels in an xmldict, 513 with the "plist" root.
    const DictionaryRef deepest = NestedCollections(510);
    for (const bool plist : {true, false}) {
        const QString written = XMLDictionary::ExportXMLString(deepest, plist);
        ASSERT_FALSE(written.isEmpty());
        const auto readBack = std::make_shared<Dictionary>();
        EXPECT_TRUE(XMLDictionary::LoadXML(readBack, written));
        ExpectSameValue(deepest, readBack, "deepest");
        // One array more puts the integer at level 513 in an xmldict and 514 in a plist, which is
        // past what reads back, so the export is refused in both kinds.
        EXPECT_FALSE(XMLDictionary::ExportXML(NestedCollections(511), plist));
    }

    const DictionaryRef tooDeep = NestedCollections(511);
    // Each way of writing reports the refusal in its own manner: a false result, an empty string,
    // or a failed save. The bytes read afterwards must equal the earlier ones, so the depth is
    // found out before the existing file is replaced.
    EXPECT_FALSE(XMLDictionary::ExportXML(tooDeep, true));
    EXPECT_TRUE(XMLDictionary::ExportXMLString(tooDeep, true).isEmpty());
    EXPECT_FALSE(XMLDictionary::SaveXML(tooDeep, file, true));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), before);
}

TEST(XMLDictionaryWriter, SaveFailsWithoutAFileOrAFolderToWriteIn)
{
    QTemporaryDir dir;
    // Three targets that cannot be written: no file at all, a file in a folder that does not
    // exist, and an existing folder. The folder must still be there afterwards and not have been
    // replaced by a file.
    EXPECT_FALSE(XMLDictionary::SaveXML(PreferencesLike(), std::nullopt, true));
    EXPECT_FALSE(XMLDictionary::SaveXML(PreferencesLike(), FolderItem(dir.filePath("missing/p.plist")), true));
    EXPECT_FALSE(XMLDictionary::SaveXML(PreferencesLike(), FolderItem(dir.path()), true));
    EXPECT_TRUE(QDir(dir.path()).exists());

    const FolderItem file(dir.filePath("p.plist"));
    ASSERT_TRUE(XMLDictionary::SaveXML(PreferencesLike(), file, true));
    QFile written(file.AbsolutePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds the same text as the string export, encoded in UTF-8 as its declaration says.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), XMLDictionary::ExportXMLString(PreferencesLike(), true));
    // Only the file itself is left: the temporary file was renamed over it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(XMLDictionaryRoundTrip, EverythingWrittenReadsBackInBothKinds)
{
    // This dictionary is used twice below, under "dict" and inside "array", so the round trip also
    // covers the writer's handling of a repeated container.
    auto nested = MakeDictionary({{"inner", QStringLiteral("value")}, {"empty", MakeDictionary({})}});
    // The values sit at the edges of their kinds. The smallest integer is written as a subtraction
    // because 2147483648 alone does not fit an int. The string has spaces at both ends, a tab, a
    // carriage return, markup characters, quotes and text outside Latin-1, each of which a
    // careless writer or reader would change. The empty string, empty key and empty data must come
    // back as present, not as missing.
    auto everything = MakeDictionary({
        {"integer", -2147483647 - 1},
        {"max", 2147483647},
        {"real", -1234.5625},
        {"tiny", 1.0E-5},
        {"date", Date(1798705800.0)},
        {"string", QStringLiteral("  Tab\tCR\rLF\n & <x> \"q\" 'a' スクリプト  ")},
        {"emptyString", QString()},
        {"", QStringLiteral("under the empty key")},
        {"dict", nested},
        {"data", std::make_shared<MemoryBlock>(HundredBytes())},
        {"emptyData", std::make_shared<MemoryBlock>()},
        {"array", MakeCollection({1, 2.5, QStringLiteral("x"), MakeCollection({}), nested, true, false})},
        {"true", true},
        {"false", false},
    });
    for (const bool plist : {true, false}) {
        SCOPED_TRACE(plist ? "plist" : "xmldict");
        const auto readBack = std::make_shared<Dictionary>();
        ASSERT_TRUE(XMLDictionary::LoadXML(readBack, XMLDictionary::ExportXMLString(everything, plist)));
        // The second occurrence of `nested` is written empty, so it reads back empty.
        auto expected = MakeDictionary({});
        for (int i = 0; i < everything->Count(); ++i)
            expected->SetValue(everything->Key(i), everything->ValueAt(i));
        // Only the value of "array" differs from the original. The comparison goes by position, so
        // this depends on SetValue leaving an existing key in its place among the others.
        expected->SetValue(
            "array",
            MakeCollection({1, 2.5, QStringLiteral("x"), MakeCollection({}), MakeDictionary({}), true, false}));
        ExpectSameValue(expected, readBack, "root");
    }

    // These three kinds have elements only in an xmldict, where they come back unchanged. Written
    // as a plist they all become false, so their original values are lost.
    const auto onlyXmldict = MakeDictionary({{"nil", Variant()},
                                             {"file", FolderItem(QStringLiteral("/tmp/ファイル name"))},
                                             {"color", Color::FromRGB(0xA0B1C2)}});
    auto readBack = std::make_shared<Dictionary>();
    ASSERT_TRUE(XMLDictionary::LoadXML(readBack, XMLDictionary::ExportXMLString(onlyXmldict, false)));
    ExpectSameValue(onlyXmldict, readBack, "xmldict");
    // A new target is needed because LoadXML merges: an entry left over from the first reading
    // could hide one that the second failed to deliver.
    readBack = std::make_shared<Dictionary>();
    ASSERT_TRUE(XMLDictionary::LoadXML(readBack, XMLDictionary::ExportXMLString(onlyXmldict, true)));
    ExpectSameValue(MakeDictionary({{"nil", false}, {"file", false}, {"color", false}}), readBack, "plist");
}

TEST(XMLDictionaryRoundTrip, WhatEitherKindReadsBothKindsWrite)
{
    // An old settings file at the reader's bound: the root and 511 arrays, the innermost
    // empty. Written as a plist it gains the "plist" level and still reads back.
    const auto read = std::make_shared<Dictionary>();
    // The root and 511 arrays make 512 levels, and nothing lies inside the innermost array. That
    // is why 511 is accepted here, although 511 arrays around an integer are refused.
    ASSERT_TRUE(XMLDictionary::LoadXML(read, NestedArrays(511, false, "")));
    for (const bool plist : {true, false}) {
        SCOPED_TRACE(plist ? "plist" : "xmldict");
        const QString written = XMLDictionary::ExportXMLString(read, plist);
        ASSERT_FALSE(written.isEmpty());
        const auto readBack = std::make_shared<Dictionary>();
        ASSERT_TRUE(XMLDictionary::LoadXML(readBack, written));
        ExpectSameValue(read, readBack, "root");
    }
}

TEST(XMLDictionaryRoundTrip, CharactersThatXmlCannotCarryReadBack)
{
    // Holds control characters, the null character, the two noncharacters U+FFFE and U+FFFF, and
    // surrogates. U+D800 and U+DC00 are kept apart by text, so each is unpaired. The last string
    // has a proper pair, which XML can carry and which must not be broken up when the character
    // beside it is replaced.
    const QString uncarried[] = {
        QStringLiteral("a\u0001b"),
        QString(QChar(0)) + "nul" + QChar(0),
        QStringLiteral("\uFFFE\uFFFF\u001F\u000B"),
        QString(QChar(0xD800)) + "lone" + QChar(0xDC00),
        QStringLiteral("pair \U0001F600 and \u0001 beside"),
    };
    const auto dictionary = MakeDictionary({});
    for (const QString& text : uncarried)
        dictionary->SetValue(text, text);
    for (const bool plist : {true, false}) {
        SCOPED_TRACE(plist ? "plist" : "xmldict");
        const QString written = XMLDictionary::ExportXMLString(dictionary, plist);
        // The writer puts a processing instruction in place of such a character and names its code
        // in hexadecimal. The reader turns it back into the character.
        EXPECT_TRUE(written.contains("<string>a<?char U+0001?>b</string>")) << written.toStdString();
        const auto readBack = std::make_shared<Dictionary>();
        ASSERT_TRUE(XMLDictionary::LoadXML(readBack, written));
        ExpectSameValue(dictionary, readBack, "root");
    }
}

TEST(XMLDictionaryReader, EdgeCases)
{
    // Whether a document is accepted and what was read from it are separate checks, since a
    // well-formed document can be accepted without storing anything.
    struct Case {
        const char* name;
        QString text;
        bool accepted;
        // The entries read besides "keep", by their text; a check of its own where text is not enough.
        std::function<void(const Dictionary&)> check;
    };
    const auto entry = [](const char* key, const Variant& expected) {
        // The key and the expected value are captured by copy, because the returned function runs
        // long after this call has ended.
        return [=](const Dictionary& read) { ExpectSameValue(expected, read.Value(key), key); };
    };
    // The one entry left is "keep", which the target holds before reading.
    const auto nothingRead = [](const Dictionary& read) { EXPECT_EQ(read.Count(), 1); };
    const QString plist = "<plist version=\"1.0\"><dict>%1</dict></plist>";
    // A value is stored under the key just before it, and a second key or an unknown element in
    // between drops both: in "a, b, string" nothing is stored. Versions compare as numbers, so
    // 1.10 passes as 1.1 and 1.05 is above 1.0, while one that is no number does not hinder
    // reading. Integers take the leading number: "12abc" gives 12, " 3.9" gives 3, text without
    // digits gives 0, and -99999999999 stops at the smallest integer. Entities declared in the
    // doctype stay as written, but an undeclared one makes the document fail.
    const Case cases[] = {
        {"EmptyText", "", false, nothingRead},
        {"MissingEndTag", "<plist><dict><key>a</key><true/></plist>", false, nothingRead},
        {"PlistWithoutVersion", "<plist><dict><key>a</key><true/></dict></plist>", true, entry("a", true)},
        {"PlistVersionAbove", "<plist version=\"1.1\"><dict><key>a</key><true/></dict></plist>", false, nothingRead},
        {"PlistVersionBetween", "<plist version=\"1.05\"><dict><key>a</key><true/></dict></plist>", false, nothingRead},
        {"XmldictVersion", "<xmldict version=\"1.1\"><key>a</key><true/></xmldict>", true, entry("a", true)},
        {"XmldictVersionAsDouble", "<xmldict version=\"1.10\"><key>a</key><true/></xmldict>", true, entry("a", true)},
        {"XmldictVersionAbove", "<xmldict version=\"1.2\"><key>a</key><true/></xmldict>", false, nothingRead},
        {"VersionNotANumber", "<plist version=\"x\"><dict><key>a</key><true/></dict></plist>", true, entry("a", true)},
        {"OtherRootReadAsXmldict", "<settings><key>a</key><integer>3</integer></settings>", true, entry("a", 3)},
        {"NamesIgnoreCase", "<PLIST><DICT><Key>a</Key><INTEGER>4</INTEGER></DICT></PLIST>", true, entry("a", 4)},
        {"PlistFirstElementNotDict", "<plist><array/><dict><key>a</key><true/></dict></plist>", false, nothingRead},
        {"PlistElementsAfterTheFirstUnread",
         "<plist><dict><key>a</key><true/></dict><dict><key>b</key><true/></dict></plist>", true,
         [](const Dictionary& read) {
             // The absence of "b" shows that only the first element below "plist" is read. The
             // presence of "a" shows that the extra one does not spoil the document.
             EXPECT_FALSE(read.HasKey("b"));
             EXPECT_TRUE(read.HasKey("a"));
         }},
        {"PlistWithOnlySpaceAndComment", "<plist version=\"1.0\">\n <!-- nothing -->\n</plist>", false, nothingRead},
        {"TwoKeysInARowStoreNothing", plist.arg("<key>a</key><key>b</key><string>s</string>"), true, nothingRead},
        {"KeysInAnArrayAreIgnored", plist.arg("<key>a</key><array><key>k</key><integer>1</integer></array>"), true,
         entry("a", MakeCollection({1}))},
        {"TrueWithText", plist.arg("<key>a</key><true>no</true>"), true, entry("a", true)},
        {"UnknownElementClearsTheKey", plist.arg("<key>a</key><unknown/><string>s</string>"), true, nothingRead},
        {"ValueWithoutKeyIsDroppedButReadOn", plist.arg("<integer>1</integer><key>a</key><integer>2</integer>"), true,
         entry("a", 2)},
        {"StringOfSpaces", plist.arg("<key>a</key><string>   </string>"), true, entry("a", QStringLiteral("   "))},
        {"EmptyString", plist.arg("<key>a</key><string/>"), true, entry("a", QString())},
        {"EmptyKey", plist.arg("<key/><integer>5</integer>"), true, entry("", 5)},
        {"Color", "<xmldict><key>a</key><color>#12AB3C</color></xmldict>", true, entry("a", Color::FromRGB(0x12AB3C))},
        {"DataWithAnyIndentation", plist.arg("<key>a</key><data>\n   YW\n\t\tJj  \r\n</data>"), true,
         entry("a", std::make_shared<MemoryBlock>(QByteArray("abc")))},
        {"IntegerTexts",
         plist.arg("<key>a</key><array><integer>12abc</integer><integer> 3.9</integer><integer>-99999999999</integer>"
                   "<integer></integer><integer>x</integer></array>"),
         true, entry("a", MakeCollection({12, 3, -2147483647 - 1, 0, 0}))},
        {"RealTexts", plist.arg("<key>a</key><array><real>-.5</real><real>2.5E3</real><real>1e999</real></array>"),
         true, entry("a", MakeCollection({-0.5, 2500.0, std::numeric_limits<double>::infinity()}))},
        {"DateThatIsNotADate", plist.arg("<key>a</key><date>soon</date>"), true,
         [](const Dictionary& read) {
             // Both checks are needed: the key must have been stored, with nil as its value, which
             // differs from an entry that was skipped.
             EXPECT_TRUE(read.HasKey("a"));
             EXPECT_TRUE(read.Value("a").IsNil());
         }},
        {"CDATAIsItsMarkup", plist.arg("<key>a</key><string>x<![CDATA[<y>]]>z</string>"), true,
         entry("a", QStringLiteral("x<![CDATA[<y>]]>z"))},
        {"TwoRootsAreNotWellFormed", "<plist><dict/></plist><plist/>", false, nothingRead},
        {"TextBeforeTheRootIsNotWellFormed", "junk<plist><dict><key>a</key><true/></dict></plist>", false, nothingRead},
        {"BareAmpersandIsNotWellFormed", plist.arg("<key>a</key><string>x & y</string>"), false, nothingRead},
        {"UndeclaredEntityIsNotWellFormed", plist.arg("<key>a</key><string>&nbsp;</string>"), false, nothingRead},
        {"RepeatedAttributeIsNotWellFormed", "<plist version=\"1.0\" version=\"1.0\"><dict/></plist>", false,
         nothingRead},
        {"CommentInTextIsItsMarkup", plist.arg("<key>a</key><string>x<!--c-->z</string>"), true,
         entry("a", QStringLiteral("x<!--c-->z"))},
        {"EntitiesOfTheDoctypeAreNotExpanded",
         "<!DOCTYPE plist SYSTEM \"file:///etc/hostname\" [<!ENTITY h SYSTEM \"file:///etc/hostname\">"
         "<!ENTITY w \"word\">]><plist><dict><key>a</key><string>&h;&w;&amp;&#65;</string></dict></plist>",
         true, entry("a", QStringLiteral("&h;&w;&A"))},
        // 510 arrays and the integer: 513 element levels with "plist" and "dict", 512 in an xmldict.
        {"PlistNestedTooDeep", NestedArrays(511), false, nothingRead},
        {"PlistNestedToTheBound", NestedArrays(510), true,
         [](const Dictionary& read) { EXPECT_TRUE(read.Value("a").As<Collection>()); }},
        {"XmldictNestedTooDeep", NestedArrays(511, false), false, nothingRead},
        {"XmldictNestedToTheBound", NestedArrays(510, false), true,
         [](const Dictionary& read) { EXPECT_TRUE(read.Value("a").As<Collection>()); }},
        {"CharacterNamedByTheWriter", plist.arg("<key>a<?char U+0001?></key><string>x<?char U+FFFE?>y</string>"), true,
         entry("a\u0001", QStringLiteral("x\uFFFEy"))},
        {"OtherProcessingInstructionsAreTheirMarkup",
         plist.arg("<key>a</key><string><?char U+0041?><?char zz?><?other U+0001?></string>"), true,
         entry("a", QStringLiteral("<?char U+0041?><?char zz?><?other U+0001?>"))},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The target already has an entry, so each case also proves that neither a refused nor an
        // accepted document disturbs what was there under other keys.
        const auto target = MakeDictionary({{"keep", QStringLiteral("old")}});
        EXPECT_EQ(XMLDictionary::LoadXML(target, testCase.text), testCase.accepted);
        EXPECT_EQ(target->Value("keep").ToText(), "old");
        testCase.check(*target);
    }
}

TEST(XMLDictionaryReader, NestedDictionariesMergeAndArraysReplace)
{
    const auto inner = MakeDictionary({{"Y", 1}});
    const auto target = MakeDictionary({{"d", inner}, {"list", MakeCollection({1, 2})}, {"other", 9}});
    const QString text = "<plist><dict><key>d</key><dict><key>X</key><integer>2</integer></dict>"
                         "<key>list</key><array><integer>3</integer></array></dict></plist>";
    ASSERT_TRUE(XMLDictionary::LoadXML(target, text));
    // The nested dictionary must be the same object as before, so anyone already holding it sees
    // the new entries. The document's X joins the existing Y, whereas the array is replaced
    // outright: 1 and 2 are gone and only 3 remains.
    EXPECT_EQ(target->Value("d").As<Dictionary>(), inner);
    ExpectSameValue(MakeDictionary({{"Y", 1}, {"X", 2}}), target->Value("d"), "d");
    ExpectSameValue(MakeCollection({3}), target->Value("list"), "list");
    // A key that the document does not mention keeps its value.
    EXPECT_EQ(target->Value("other"), Variant(9));
}

TEST(XMLDictionaryReader, DocumentFormReadsAParsedDocument)
{
    XmlDocument document;
    ASSERT_TRUE(document.LoadXml("<plist><dict><key>a</key><string> x </string></dict></plist>"));
    const auto target = std::make_shared<Dictionary>();
    ASSERT_TRUE(XMLDictionary::LoadXML(target, document));
    // The spaces around the text must survive the parsing into a document as well, not only the
    // reading from a string.
    EXPECT_EQ(target->Value("a").ToText(), " x ");

    XmlDocument empty;
    // A document into which nothing was loaded has no root to read, so it is refused.
    EXPECT_FALSE(XMLDictionary::LoadXML(target, empty));
    // The document is the good one from above, so the refusal here comes from the null target
    // alone.
    EXPECT_FALSE(XMLDictionary::LoadXML(nullptr, document));
}
