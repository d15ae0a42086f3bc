/*
 * Feeds XML and binary property lists to NewCFObjectMBSFromXML and PropertyList and checks what
 * comes back for good, too deeply nested, NUL-bearing and malformed input. The byte builders at
 * the top write the binary format by hand: objects first, then a table of their offsets, then a
 * 32-byte trailer, so a change to one part has to be matched in the others. The tests pass those
 * bytes through Parse and cast the result to the kind they expect, where a failed cast reads as
 * null. One test goes a step further and puts such lists into application bundles, to see the
 * creator code and version come out.
 */
#include "CFObjectMBS.h"

#include "ApplicationBundle.h"
#include "Globals.h"
#include "PropertyList.h"

#include "support/BinaryPlist.h"
#include "support/HostBundles.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

CFObjectRef Parse(const QByteArray& bytes) { return NewCFObjectMBSFromXML(NewCFBinaryDataMBSStr(bytes)); }

QString StringUnder(const CFDictionaryMBS& dictionary, const QString& key)
{
    const auto value = std::dynamic_pointer_cast<const CFStringMBS>(dictionary.Value(CFStringMBS(key)));
    return value ? value->Str() : QStringLiteral("<none>");
}

QByteArray BinaryPlist(const char* key, const char* value)
{
    plist_t root = plist_new_dict();
    // The dictionary takes ownership of the new string node, so it is not freed separately here.
    plist_dict_set_item(root, key, plist_new_string(value));
    return BinaryPlistBytes(root);
}

// Writes the low `size` bytes of the value, highest first: 0x0102 with size 2 gives shifts 8 and
// 0, so 01 then 02. Higher bytes are dropped without notice, so the caller picks a size that fits.
void AppendBigEndian(QByteArray& bytes, std::uint64_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// A string object of a binary property list: ASCII when it is, else UTF-16. libplist's own
// writer cannot make one that holds a NUL.
void AppendBinaryString(QByteArray& bytes, const QString& text)
{
    // A NUL is below 0x80 and so keeps a string ASCII. One character outside ASCII turns the whole
    // string into UTF-16.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    // Counts UTF-16 units, not bytes, which is also how the format counts its two-byte strings.
    const auto count = static_cast<std::uint64_t>(text.size());
    const char marker = ascii ? '\x50' : '\x60';
    // Lengths up to 14 fit the marker's low four bits. The value 15 there says that an integer
    // object with the length follows, and 0x10 marks one of a single byte. "CFBundleSignature" has
    // 17 characters and so starts 5F 10 11. With one byte for the length, a text may have at most
    // 255 units.
    if (count < 0xF) {
        bytes.append(static_cast<char>(marker | static_cast<char>(count)));
    } else {
        bytes.append(static_cast<char>(marker | '\x0F'));
        bytes.append('\x10');
        AppendBigEndian(bytes, count, 1);
    }
    for (const QChar c : text)
        AppendBigEndian(bytes, c.unicode(), ascii ? 1 : 2);
}

// A binary property list of one dictionary holding the strings given, NULs and all.
QByteArray BinaryDictionary(const std::vector<std::pair<QString, QString>>& strings)
{
    // Two bytes for each offset limit the objects to the first 65535 bytes of the data.
    constexpr int offsetSize = 2;
    const auto entries = static_cast<std::uint64_t>(strings.size());
    QByteArray bytes("bplist00");
    // Object 0 is the dictionary itself, which begins right after the eight header bytes.
    std::vector<qsizetype> offsets{bytes.size()};
    // The entry count shares the byte with the type, so it must stay below 15. Two entries give
    // D2.
    bytes.append(static_cast<char>(0xD0 | entries));
    // The format wants the references to all keys first, then those to all values. With two
    // entries the bytes are 1 2 3 4: keys are objects 1 and 2, values 3 and 4. The two loops below
    // must write the strings in this same order.
    for (std::uint64_t reference = 1; reference <= 2 * entries; ++reference)
        AppendBigEndian(bytes, reference, 1);
    for (const auto& [key, value] : strings) {
        offsets.push_back(bytes.size());
        AppendBinaryString(bytes, key);
    }
    for (const auto& [key, value] : strings) {
        offsets.push_back(bytes.size());
        AppendBinaryString(bytes, value);
    }
    const qsizetype table = bytes.size();
    // Entry i of the table is where object i begins, so the order of `offsets` is the numbering
    // the references use.
    for (const qsizetype offset : offsets)
        AppendBigEndian(bytes, static_cast<std::uint64_t>(offset), offsetSize);
    // The trailer is 32 bytes: six zeros, the offset size, the reference size, then the object
    // count, the top object's number and the table's position in eight bytes each. Readers find it
    // from the end of the data, so nothing may follow it.
    bytes.append(QByteArray(6, '\0'));
    bytes.append(static_cast<char>(offsetSize));
    bytes.append('\x01');
    AppendBigEndian(bytes, offsets.size(), 8);
    AppendBigEndian(bytes, 0, 8);
    AppendBigEndian(bytes, static_cast<std::uint64_t>(table), 8);
    return bytes;
}

// A binary property list of `depth` arrays, each but the last holding `references` references
// to the next one.
QByteArray NestedBinaryPlist(int depth, int references)
{
    // Two bytes would not do: the deepest case has 100000 objects, more than a two-byte reference
    // can number.
    constexpr int size = 4; // bytes of a reference and of an offset
    QByteArray bytes("bplist00");
    std::vector<qsizetype> offsets;
    for (int object = 0; object < depth; ++object) {
        offsets.push_back(bytes.size());
        // The last array is empty and ends the chain. Other arrays repeat one reference, to the
        // object after them, so the data grows with depth times references while the tree it
        // describes multiplies. Depth 4 with 2 references stores four arrays but unfolds to 1 + 2
        // + 4 + 8 = 15. The count shares a byte with the type and must stay below 15.
        const int count = object + 1 < depth ? references : 0;
        bytes.append(static_cast<char>(0xA0 | count));
        for (int reference = 0; reference < count; ++reference)
            AppendBigEndian(bytes, static_cast<std::uint64_t>(object) + 1, size);
    }
    const qsizetype table = bytes.size();
    for (const qsizetype offset : offsets)
        AppendBigEndian(bytes, static_cast<std::uint64_t>(offset), size);
    bytes.append(QByteArray(6, '\0'));
    bytes.append(static_cast<char>(size));
    bytes.append(static_cast<char>(size));
    AppendBigEndian(bytes, static_cast<std::uint64_t>(depth), 8);
    AppendBigEndian(bytes, 0, 8);
    AppendBigEndian(bytes, static_cast<std::uint64_t>(table), 8);
    return bytes;
}

// The "plist" element adds a level of its own, so 511 arrays nest 512 deep.
QByteArray NestedXmlPlist(int arrays)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + QByteArray("<array>").repeated(arrays)
        + QByteArray("</array>").repeated(arrays) + "</plist>";
}

TEST(PropertyListTest, ReadsXmlDictionaryWithItsKinds)
{
    const QByteArray xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>Name</key><string>Illustrator ®</string>"
                           "<key>List</key><array><string>a</string><array><string>b</string></array></array>"
                           "<key>Number</key><integer>14</integer>"
                           "<key>name</key><true/>"
                           "</dict></plist>";
    const auto dictionary = std::dynamic_pointer_cast<const CFDictionaryMBS>(Parse(xml));
    ASSERT_TRUE(dictionary);
    // "Name" and "name" count as two entries, since keys differing in case do not merge.
    EXPECT_EQ(dictionary->Count(), 4);
    EXPECT_EQ(StringUnder(*dictionary, QStringLiteral("Name")), QStringLiteral("Illustrator ®"));

    const auto list =
        std::dynamic_pointer_cast<const CFArrayMBS>(dictionary->Value(CFStringMBS(QStringLiteral("List"))));
    ASSERT_TRUE(list);
    // Items count from zero: 1 is the inner array, while 2 and -1 lie outside and answer null
    // instead of failing.
    ASSERT_EQ(list->Count(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<const CFArrayMBS>(list->Item(1)));
    EXPECT_FALSE(list->Item(2));
    EXPECT_FALSE(list->Item(-1));

    // Keys are exact; other kinds are plain objects, neither strings nor arrays.
    const auto number = dictionary->Value(CFStringMBS(QStringLiteral("Number")));
    ASSERT_TRUE(number);
    EXPECT_FALSE(std::dynamic_pointer_cast<const CFStringMBS>(number));
    EXPECT_TRUE(dictionary->Value(CFStringMBS(QStringLiteral("name"))));
    EXPECT_FALSE(dictionary->Value(CFStringMBS(QStringLiteral("NUMBER"))));
}

TEST(PropertyListTest, ReadsBinaryPropertyList)
{
    const auto dictionary =
        std::dynamic_pointer_cast<const CFDictionaryMBS>(Parse(BinaryPlist("CFBundleShortVersionString", "14.0.0")));
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(StringUnder(*dictionary, QStringLiteral("CFBundleShortVersionString")), QStringLiteral("14.0.0"));
}

TEST(PropertyListTest, NestingIsBoundedAsTheSettingsReaderBoundsIt)
{
    // Element levels count the "plist" root, as the settings reader counts its root; objects of
    // a binary list count from the top object.
    const struct {
        const char* name;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"XmlToTheBound", NestedXmlPlist(511), true},
        {"XmlBeyond", NestedXmlPlist(512), false},
        {"XmlSixtyThousandDeep", NestedXmlPlist(60000), false},
        {"XmlUnclosed", QByteArray("<plist>") + QByteArray("<array>").repeated(100000), false},
        {"MarkupThatHoldsNoElements",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"x\">]><!--" + QByteArray("<array>").repeated(600)
             + "--><plist version=\"1.0\"><array><?pi " + QByteArray("<array>").repeated(600) + "?><string><![CDATA["
             + QByteArray("<array>").repeated(600) + "]]></string></array></plist>",
         true},
        {"BinaryToTheBound", NestedBinaryPlist(512, 1), true},
        {"BinaryBeyond", NestedBinaryPlist(513, 1), false},
        {"BinaryHundredThousandDeep", NestedBinaryPlist(100000, 1), false},
        // Forty levels of two references each stand for 2^40 objects in a few hundred bytes.
        {"BinarySharedObjectsMultiplied", NestedBinaryPlist(40, 2), false},
        {"BinarySharedObjectsWithinTheData", NestedBinaryPlist(4, 2), true},
    };
    // In MarkupThatHoldsNoElements the 600 "<array>" texts sit in a comment, a processing
    // instruction and a CDATA section. The real elements nest three deep, so a depth count that
    // took those texts for tags would refuse a valid list.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The top object of each readable case is an array, so a null result and a result of
        // another kind both count as not read.
        EXPECT_EQ(std::dynamic_pointer_cast<const CFArrayMBS>(Parse(testCase.bytes)) != nullptr, testCase.read);
    }
}

// Strings are built with their lengths: a literal stops at its first NUL.
QString Nul(const char16_t* text, qsizetype size) { return QString(reinterpret_cast<const QChar*>(text), size); }

TEST(PropertyListTest, StringOrKeyHoldingANulIsUnreadableAndTheRestReads)
{
    const QString signature = QStringLiteral("CFBundleSignature");
    const QString copyright = QStringLiteral("NSHumanReadableCopyright");
    const QString other = QStringLiteral("Other");
    // Puts the entry under test beside an ordinary one, so that each case also shows whether the
    // neighbour survives.
    const auto withOther = [&](const QString& key, const QString& value) {
        return std::vector<std::pair<QString, QString>>{{key, value}, {other, QStringLiteral("ok")}};
    };
    const struct {
        const char* name;
        // The sizes passed count the NUL: "é", NUL, "A", "B" make 4 units, and "CFBundleSignature"
        // with a NUL and one more character makes 19. The XML case counts bytes instead, 8 of
        // them, because "©" takes two in UTF-8; it is swapped in once the document is written.
        QByteArray bytes;
        QString key; // looked up, and found unreadable
    } cases[] = {
        {"BinaryUtf16Value", BinaryDictionary(withOther(signature, Nul(u"é\0AB", 4))), signature},
        {"BinaryUtf16Copyright", BinaryDictionary(withOther(copyright, Nul(u"©\0 2008", 7))), copyright},
        {"BinaryNulOnly", BinaryDictionary(withOther(signature, Nul(u"\0é", 2))), signature},
        // libplist compares a UTF-16 key up to its first NUL, and cuts an ASCII one short there.
        {"BinaryUtf16Key", BinaryDictionary(withOther(Nul(u"CFBundleSignature\0é", 19), QStringLiteral("ART5"))),
         signature},
        {"BinaryAsciiKey", BinaryDictionary(withOther(Nul(u"CFBundleSignature\0X", 19), QStringLiteral("ART5"))),
         signature},
        {"XmlValue",
         InfoPlistXml({{copyright, QStringLiteral("©")}, {other, QStringLiteral("ok")}})
             .replace("©", QByteArray("©\0 2008", 8)),
         copyright},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A null QString equals an empty one, so this check does not tell the two apart.
        EXPECT_EQ(PropertyList::StringUnder(PropertyList::Parse(testCase.bytes), testCase.key), QString());
        EXPECT_EQ(PropertyList::StringUnder(PropertyList::Parse(testCase.bytes), other), QStringLiteral("ok"));
        const auto dictionary = std::dynamic_pointer_cast<const CFDictionaryMBS>(Parse(testCase.bytes));
        ASSERT_TRUE(dictionary);
        // The entry with the NUL still counts; it is not dropped from the dictionary.
        EXPECT_EQ(dictionary->Count(), 2);
        // Passes both when nothing is found under the key and when an object that is not a string
        // is.
        EXPECT_FALSE(std::dynamic_pointer_cast<const CFStringMBS>(dictionary->Value(CFStringMBS(testCase.key))));
        EXPECT_EQ(StringUnder(*dictionary, other), QStringLiteral("ok"));
    }
}

TEST(PropertyListTest, NulInAnInfoPlistLeavesTheBundlesOtherValuesRead)
{
    const QString signature = QStringLiteral("CFBundleSignature");
    const QString copyright = QStringLiteral("NSHumanReadableCopyright");
    const QString version = QStringLiteral("CFBundleShortVersionString");
    const std::vector<std::pair<QString, QString>> host = {
        {signature, QStringLiteral("ART5")}, {version, QStringLiteral("14.0.0")}, {copyright, Nul(u"©\0 2008", 7)}};
    const struct {
        const char* name;
        QByteArray infoPlist;
        // An empty creator and version 0 stand for values that could not be read. The first case
        // has no version entry at all; in the others "14.0.0" gives 14.
        const char* creator;
        std::int32_t version;
    } cases[] = {
        {"OtherWithNulSignature", BinaryDictionary({{signature, Nul(u"é\0AB", 4)}}), "", 0},
        {"HostWithNulCopyrightBinary", BinaryDictionary(host), "ART5", 14},
        {"HostWithNulCopyrightXml",
         InfoPlistXml({{signature, QStringLiteral("ART5")},
                       {version, QStringLiteral("14.0.0")},
                       {copyright, QStringLiteral("©")}})
             .replace("©", QByteArray("©\0 2008", 8)),
         "ART5", 14},
    };
    // One set of bundles serves the whole loop, so each case makes its bundle under its own name.
    HostBundles bundles;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString bundle = QString::fromUtf8(testCase.name) + QStringLiteral(".app");
        (void)bundles.Make(bundle, std::nullopt, testCase.infoPlist);
        // The creator code is asked of the bundle folder, the version of the Info.plist file
        // inside it.
        const FolderItem folder(bundles.Root() + u'/' + bundle);
        EXPECT_EQ(ApplicationBundle::CreatorCode(folder), QString::fromUtf8(testCase.creator));
        EXPECT_EQ(
            Globals::GetVersionInPlist(folder.Child(QStringLiteral("Contents")).Child(QStringLiteral("Info.plist"))),
            testCase.version);
    }
}

// The inputs fail at different stages: no data, no known format, XML that ends with elements still
// open, and a binary header followed by too few bytes to hold a trailer.
TEST(PropertyListTest, AnswersNullForWhatIsNoPropertyList)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a property list"),
        QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
        QByteArray("bplist00\x01\x02", 10),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(Parse(bytes)) << bytes.toStdString();
    // A null data pointer is accepted as well and answers null.
    EXPECT_FALSE(NewCFObjectMBSFromXML(nullptr));
}

} // namespace
