/*
 * Checks the dictionary's two promises: entries stay in the order in which their keys were first
 * stored, and a key is found exactly when its Variant equals the stored one. Both tests read
 * entries by position as well as by key, so a lookup that disagrees with the order shows up.
 */
#include "Dictionary.h"

#include "Collection.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Dictionary, KeepsTheOrderOfFirstStoringAcrossManyKeys)
{
    Dictionary dictionary;
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i)
        dictionary.SetValue(QStringLiteral("Key%1").arg(i), i);
    // Replacing in another case keeps the key as first written, at its place.
    for (int i = 0; i < count; i += 7)
        dictionary.SetValue(QStringLiteral("KEY%1").arg(i), -i);
    ASSERT_EQ(dictionary.Count(), count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(dictionary.Key(i).ToText(), QStringLiteral("Key%1").arg(i));
        // Each seventh value was replaced: place 14 holds -14, while place 15 still holds 15.
        ASSERT_EQ(dictionary.ValueAt(i), Variant(i % 7 == 0 ? -i : i));
    }
    // 19998 leaves 6 when divided by 7, so it kept its first value. The key is asked for in lower
    // case.
    EXPECT_EQ(dictionary.Value(QStringLiteral("key19998")), Variant(19998));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    // Clear must empty the lookup by key too, not just the ordered entries.
    EXPECT_FALSE(dictionary.HasKey(QStringLiteral("Key1")));
}

TEST(Dictionary, FindsAKeyExactlyWhenTheVariantsAreEqual)
{
    const auto collection = std::make_shared<Collection>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases name no expected result. It is worked out below from Variant's own comparison,
    // which the lookup has to match.
    const struct {
        const char* name;
        Variant stored;
        Variant asked;
    } cases[] = {
        {"TextIgnoringCase", QStringLiteral("Window"), QStringLiteral("wINDOW")},
        {"TextBeyondAscii", QStringLiteral("Ärger Σ"), QStringLiteral("ärger σ")},
        {"TextBeyondTheBasicPlane", QStringLiteral("\U00010400"), QStringLiteral("\U00010428")},
        {"SharpSIsNoDoubleS", QStringLiteral("ß"), QStringLiteral("SS")},
        {"DifferentText", QStringLiteral("a"), QStringLiteral("b")},
        {"IntegerIsNoText", 1, QStringLiteral("1")},
        {"IntegerIsNoReal", 1, 1.0},
        {"ZeroAndNegativeZero", 0.0, -0.0},
        {"NotANumber", nan, nan},
        {"DatesByTime", Date(5.0), Date(5.0)},
        {"ColoursByValue", Color::FromRGB(0x102030), Color::FromRGB(0x102030)},
        {"FileItemsByExactPath", FolderItem(QStringLiteral("/a")), FolderItem(QStringLiteral("/A"))},
        {"ObjectsByIdentity", collection, collection},
        {"OtherObject", collection, std::make_shared<Collection>()},
        {"NilAndFalse", Variant(), false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Dictionary dictionary;
        // Takes place 0, so the stored key is at place 1 whatever follows.
        dictionary.SetValue(QStringLiteral("before"), 0);
        dictionary.SetValue(testCase.stored, 1);
        dictionary.SetValue(testCase.asked, 2);
        const bool equal = testCase.stored == testCase.asked;
        // A NaN equals nothing, itself included: it is stored anew and never found.
        EXPECT_EQ(dictionary.HasKey(testCase.asked), testCase.asked == testCase.asked);
        // Equal keys share one entry: two entries in all, with value 2 at place 1. Otherwise the
        // second key gets its own entry, which makes three, and place 1 keeps 1.
        EXPECT_EQ(dictionary.Count(), equal ? 2 : 3);
        EXPECT_EQ(dictionary.ValueAt(1), Variant(equal ? 2 : 1));
    }
}
