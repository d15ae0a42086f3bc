#include "CFObjectMBS.h"

#include "support/HostBundles.h"

#include <plist/plist.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

CFObjectRef Parse(const QByteArray& bytes)
{
    return NewCFObjectMBSFromXML(NewCFBinaryDataMBSStr(bytes));
}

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

    const auto list = std::dynamic_pointer_cast<const CFArrayMBS>(dictionary->Value(CFStringMBS(QStringLiteral("List"))));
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
    const auto dictionary = std::dynamic_pointer_cast<const CFDictionaryMBS>(
        Parse(BinaryPlist("CFBundleShortVersionString", "14.0.0")));
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(StringUnder(*dictionary, QStringLiteral("CFBundleShortVersionString")), QStringLiteral("14.0.0"));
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
