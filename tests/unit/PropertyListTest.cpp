#include "CFObjectMBS.h"

#include "support/HostBundles.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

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
    plist_dict_set_item(root, key, plist_new_string(value));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, static_cast<qsizetype>(length));
    std::free(bytes);
    plist_free(root);
    return result;
}

void AppendBigEndian(QByteArray& bytes, std::uint64_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// A binary property list of `depth` arrays, each but the last holding `references` references
// to the next one.
QByteArray NestedBinaryPlist(int depth, int references)
{
    constexpr int size = 4; // bytes of a reference and of an offset
    QByteArray bytes("bplist00");
    std::vector<qsizetype> offsets;
    for (int object = 0; object < depth; ++object) {
        offsets.push_back(bytes.size());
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
    EXPECT_EQ(dictionary->Count(), 4);
    EXPECT_EQ(StringUnder(*dictionary, QStringLiteral("Name")), QStringLiteral("Illustrator ®"));

    const auto list =
        std::dynamic_pointer_cast<const CFArrayMBS>(dictionary->Value(CFStringMBS(QStringLiteral("List"))));
    ASSERT_TRUE(list);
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
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(std::dynamic_pointer_cast<const CFArrayMBS>(Parse(testCase.bytes)) != nullptr, testCase.read);
    }
}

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
    EXPECT_FALSE(NewCFObjectMBSFromXML(nullptr));
}

} // namespace
