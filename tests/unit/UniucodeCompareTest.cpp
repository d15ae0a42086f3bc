/*
 * Checks text comparison and the sorting of folder items with collators that depend on a library
 * in the application bundle. Each test points desktop.executableFile at a bundle, and the library
 * is looked for from there; a bundle without it, or without its comparison function, makes texts
 * compare as equal. CompareString, Compare, SortKeyTable and SortFolderItemByName are held to one
 * order, partly by tables of cases and partly by checking one against another. The shared collator
 * uc outlives a test, so it is reset between tests.
 */
#include "UniucodeCompare.h"

#include "support/ScopedDesktop.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

#include <random>

using UniucodeCompare::UnicodeCollator;

namespace {

// Comparisons are checked by sign alone: 5 gives 1, -3 gives -1 and 0 stays 0.
int Sign(std::int32_t value) { return (value > 0) - (value < 0); }

FolderItem ExecutableIn(const QString& bundle)
{
    return FolderItem(bundle + QStringLiteral("/Contents/MacOS/Quillet AI"));
}

QString AppBundle()
{
    // QUILLET_BUNDLE takes precedence, so the same tests can run against another bundle; unset and
    // empty both fall back to the one fixed at compile time.
    const QByteArray fromEnvironment = qgetenv("QUILLET_BUNDLE");
    return fromEnvironment.isEmpty() ? QStringLiteral(QUILLET_TEST_BUNDLE) : QString::fromLocal8Bit(fromEnvironment);
}

class Collation : public ::testing::Test {
protected:
    void SetUp() override { desktop.executableFile = ExecutableIn(AppBundle()); }
    // A test may have used another bundle than the next one does, so the shared collator made from
    // it must not be carried over.
    void TearDown() override { UniucodeCompare::uc.reset(); }

    ScopedDesktop desktop;
};

struct OrderCase {
    const char* what;
    const char16_t* a;
    const char16_t* b;
    int sign;
};

TEST_F(Collation, SharedCollatorOrdersNamesAsThePaletteShowsThem)
{
    // A sign of 0 asks for equality, as where half-width ka and its voiced mark, two characters,
    // match the single full-width one. The pair "Script 9.jsx" and "Script 10.jsx" gives -1
    // because 9 is less than 10 as a number; as text the 1 would come first.
    const OrderCase cases[] = {
        {"precomposed and decomposed", u"Caf\u00e9.jsx", u"Cafe\u0301.jsx", 0},
        {"precomposed and decomposed kana", u"\u30d7", u"\u30d5\u309a", 0},
        {"full and half width Latin", u"\uff33\uff43\uff52\uff49\uff50\uff54", u"Script", 0},
        {"full and half width katakana", u"\u30c6\u30ad\u30b9\u30c8", u"\uff83\uff77\uff7d\uff84", 0},
        {"case counts", u"script", u"Script", -1},
        {"diacritics count", u"resume", u"r\u00e9sum\u00e9", -1},
        {"9 before 10", u"Script 9.jsx", u"Script 10.jsx", -1},
        {"10 after 9", u"Script 10.jsx", u"Script 9.jsx", 1},
        {"digits inside a name", u"a2b", u"a10b", -1},
        {"hyphen counts", u"my-script", u"myscript", -1},
        {"equal texts", u"\u30b9\u30af\u30ea\u30d7\u30c8", u"\u30b9\u30af\u30ea\u30d7\u30c8", 0},
        {"empty before any", u"", u"a", -1},
        {"letters in order", u"alpha", u"beta", -1},
        {"half and full width prolonged sound mark", u"\uff70", u"\u30fc", 0},
        {"half and full width full stop", u"\uff61", u"\u3002", 0},
        {"half and full width comma", u"\uff64", u"\u3001", 0},
        {"half and full width corner bracket", u"\uff62", u"\u300c", 0},
        {"half and full width middle dot", u"\uff65", u"\u30fb", 0},
        {"half and full width voiced mark", u"\uff9e", u"\u309b", 0},
        {"half and full width semi-voiced mark", u"\uff9f", u"\u309c", 0},
        {"half-width kana and voiced mark", u"\uff76\uff9e", u"\u30ac", 0},
        {"half-width kana and semi-voiced mark", u"\uff8a\uff9f", u"\u30cf\u309a", 0},
        {"half and full width name", u"\uff9a\uff72\uff94\uff70\uff64\uff74\uff78\uff7d\uff8e\uff9f\uff70\uff84.jsx",
         u"\u30ec\u30a4\u30e4\u30fc\u3001\u30a8\u30af\u30b9\u30dd\u30fc\u30c8.jsx", 0},
        {"voiced kana after its plain kana", u"\uff76\uff9e", u"\u30ab", 1},
        {"small kana before large", u"\uff67", u"\u30a2", -1},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(Sign(UniucodeCompare::CompareString(a, b)), c.sign) << c.what;
        EXPECT_EQ(Sign(UniucodeCompare::Compare(a, b)), c.sign) << c.what;
    }
    // Read after the comparisons, since they are what makes sure that the shared collator exists.
    // It has the bits 0x6 of a new collator and 0x38000 besides.
    EXPECT_EQ(UniucodeCompare::uc->OptionBits(), 0x38006);
}

// The library keeps each text's sort key and the texts it was asked for last: a comparison
// asked again, in either order and after many others, answers as the first time did.
TEST_F(Collation, RepeatedComparisonsAnswerAsTheFirstDid)
{
    std::vector<QString> names;
    names.reserve(62);
    // The names repeat from i = 21 on, as 7 and 3 have no common factor: i = 0 and i = 21 both
    // give "Script 0.jsx", while i = 1 gives "Script 1-a.jsx". Equal texts held in separate
    // strings thus meet each other too.
    for (int i = 0; i < 60; ++i)
        names.push_back(QStringLiteral("Script %1%2.jsx").arg(i % 7).arg(i % 3 ? QStringLiteral("-a") : QString()));
    names.push_back(QString::fromUtf16(u"Caf\u00e9"));
    names.push_back(QString::fromUtf16(u"Cafe\u0301"));
    std::vector<int> first;
    for (const QString& a : names)
        for (const QString& b : names)
            first.push_back(Sign(UniucodeCompare::CompareString(a, b)));
    std::size_t index = 0;
    for (const QString& a : names) {
        for (const QString& b : names) {
            EXPECT_EQ(Sign(UniucodeCompare::CompareString(a, b)), first[index]);
            EXPECT_EQ(Sign(UniucodeCompare::CompareString(b, a)), -first[index]);
            ++index;
        }
    }
}

TEST_F(Collation, NewCollatorIsComposeAndWidthInsensitiveOnly)
{
    UnicodeCollator collator;
    EXPECT_EQ(collator.OptionBits(), 0x6);
    EXPECT_TRUE(collator.ComposeInsensitive());
    EXPECT_TRUE(collator.WidthInsensitive());
    EXPECT_FALSE(collator.CaseInsensitive());
    EXPECT_FALSE(collator.DigitsAsNumber());
    EXPECT_EQ(collator.CollatorRef(), 0);
    // Punctuation is passed over and digits compare as text until those options are set.
    EXPECT_EQ(collator.Compare(QStringLiteral("my-script"), QStringLiteral("myscript")), 0);
    // Compared as text, "9" comes after the "1" of "10".
    EXPECT_GT(collator.Compare(QStringLiteral("Script 9"), QStringLiteral("Script 10")), 0);
}

TEST_F(Collation, WidthFormsCountUnlessWidthIsToBeIgnored)
{
    UnicodeCollator collator;
    collator.SetWidthInsensitive(false);
    for (const auto& [half, full] :
         {std::pair{u"\uff70", u"\u30fc"}, std::pair{u"\uff76\uff9e", u"\u30ac"}, std::pair{u"\uff33", u"S"}}) {
        EXPECT_NE(collator.Compare(QString::fromUtf16(half), QString::fromUtf16(full)), 0)
            << QString::fromUtf16(half).toStdString();
    }
}

TEST_F(Collation, OptionSetToItsOwnValueKeepsTheCollator)
{
    UnicodeCollator collator;
    ASSERT_NE(collator.Compare(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    // The comparison above made the collator; its reference is kept to tell whether the setters
    // let it go.
    const std::int32_t made = collator.CollatorRef();
    ASSERT_NE(made, 0);

    // A new collator already ignores composition and counts case, so neither call changes
    // anything.
    collator.SetComposeInsensitive(true);
    collator.SetCaseInsensitive(false);
    EXPECT_EQ(collator.CollatorRef(), made);
    EXPECT_EQ(collator.OptionBits(), 0x6);

    // A real change drops the collator and adds the bit 0x8, from 0x6 to 0xe; the next comparison
    // makes one with the new options.
    collator.SetCaseInsensitive(true);
    EXPECT_EQ(collator.CollatorRef(), 0);
    EXPECT_EQ(collator.OptionBits(), 0xe);
    EXPECT_EQ(collator.Compare(QStringLiteral("abc"), QStringLiteral("ABC")), 0);

    collator.SetDiacritInsensitive(true);
    EXPECT_EQ(collator.Compare(QStringLiteral("resume"), QString::fromUtf16(u"R\u00e9sum\u00e9")), 0);
}

TEST_F(Collation, LocaleNamesThatAreRejectedGiveTheDefaultLocale)
{
    // Swedish sorts "ö" after "z"; the default locale (and the root order) before it.
    const QString oWithDiaeresis = QString::fromUtf16(u"\u00f6");
    const QString z = QStringLiteral("z");
    UnicodeCollator collator;
    ASSERT_LT(collator.Compare(oWithDiaeresis, z), 0);

    for (const char* swedish : {"sv", "sv_SE", "sv-SE"}) {
        collator.SetLocale(QString::fromLatin1(swedish));
        EXPECT_GT(collator.Compare(oWithDiaeresis, z), 0) << swedish;
        EXPECT_EQ(collator.Locale(), QString::fromLatin1(swedish));
    }
    // Swedish is still set from the loop above, so a rejected name that merely left the old locale
    // in place would keep "ö" after "z" and fail here.
    for (const char* rejected : {"", "no such locale!", "zz", "sv_SE\xff", "-"}) {
        collator.SetLocale(QString::fromLatin1(rejected));
        EXPECT_LT(collator.Compare(oWithDiaeresis, z), 0) << rejected;
        EXPECT_NE(collator.CollatorRef(), 0) << rejected;
    }
}

TEST_F(Collation, SettingTheSameLocaleAgainMakesANewCollator)
{
    UnicodeCollator collator;
    collator.SetLocale(QStringLiteral("ja"));
    (void)collator.Compare(QStringLiteral("a"), QStringLiteral("b"));
    ASSERT_NE(collator.CollatorRef(), 0);
    // Setting a locale drops the collator even when the name is the same, unlike an option set to
    // its own value.
    collator.SetLocale(QStringLiteral("ja"));
    EXPECT_EQ(collator.CollatorRef(), 0);
}

TEST_F(Collation, EveryComparisonIsZeroWhenTheLibraryLacksCompareText)
{
    desktop.executableFile = ExecutableIn(QStringLiteral(WITHOUT_COMPARE_BUNDLE));
    UnicodeCollator collator;
    EXPECT_EQ(collator.Compare(QStringLiteral("a"), QStringLiteral("b")), 0);
    EXPECT_EQ(collator.CollatorRef(), 0);

    EXPECT_EQ(UniucodeCompare::CompareString(QStringLiteral("b"), QStringLiteral("a")), 0);
    // Given in reverse order, so that a sort that did any ordering would show; with each
    // comparison at 0 all names tie and the items stay as they came.
    std::vector<FolderItem> items{FolderItem("/s/c.jsx"), FolderItem("/s/b.jsx"), FolderItem("/s/a.jsx")};
    const auto incoming = items;
    UniucodeCompare::SortFolderItemByName(items);
    EXPECT_EQ(items, incoming);
}

// Keys made once per text answer every comparison as the collator does, for texts whose
// keys are long as for short ones; without the library's comparison there is no order.
TEST_F(Collation, KeyTableAnswersAsCompareStringForEveryPair)
{
    std::vector<QString> texts{QString(),
                               QStringLiteral("a"),
                               QStringLiteral("A"),
                               QStringLiteral("Script 9.jsx"),
                               QStringLiteral("Script 10.jsx"),
                               QStringLiteral("my-script"),
                               QStringLiteral("myscript"),
                               QString::fromUtf16(u"Caf\u00e9.jsx"),
                               QString::fromUtf16(u"Cafe\u0301.jsx"),
                               QString::fromUtf16(u"\uff33cript"),
                               QString::fromUtf16(u"\u30d7"),
                               QString::fromUtf16(u"\u30d5\u309a"),
                               QString::fromUtf16(u"\U0001F600 face")};
    // Long texts whose difference lies at the very end: the second has one more character after
    // 300 equal ones, and the next two differ after 200, where 9 and 10 must compare as numbers. A
    // key cut short would make them equal.
    texts.push_back(QString(300, u'\u6587'));
    texts.push_back(QString(300, u'\u6587') + u'x');
    texts.push_back(QStringLiteral("x").repeated(200) + QStringLiteral("9"));
    texts.push_back(QStringLiteral("x").repeated(200) + QStringLiteral("10"));
    for (const bool withComparison : {true, false}) {
        // Reset before the bundle changes, so that the shared collator is made again from the new
        // one and not kept from the round before.
        UniucodeCompare::uc.reset();
        desktop.executableFile = ExecutableIn(withComparison ? AppBundle() : QStringLiteral(WITHOUT_COMPARE_BUNDLE));
        UniucodeCompare::SortKeyTable keys(texts);
        for (std::size_t a = 0; a < texts.size(); ++a) {
            for (std::size_t b = 0; b < texts.size(); ++b) {
                const int expected = Sign(UniucodeCompare::CompareString(texts[a], texts[b]));
                EXPECT_EQ(Sign(keys.Compare(a, b)), expected)
                    << a << " against " << b << (withComparison ? "" : " without the comparison");
            }
        }
    }
}

TEST_F(Collation, NoBundleLibraryMeansNoComparison)
{
    desktop.executableFile = FolderItem("/nonexistent/Contents/MacOS/app");
    UnicodeCollator collator;
    EXPECT_EQ(collator.Compare(QStringLiteral("a"), QStringLiteral("b")), 0);
}

std::vector<FolderItem> Items(std::initializer_list<const char*> paths)
{
    std::vector<FolderItem> items;
    for (const char* path : paths)
        items.emplace_back(QString::fromUtf8(path));
    return items;
}

TEST_F(Collation, SortFolderItemByNameOrdersByNameAndKeepsEqualNamesInOrder)
{
    struct SortCase {
        const char* what;
        std::vector<FolderItem> items;
        std::vector<FolderItem> sorted;
    };
    // Equal names are told apart by their folders: "/2/b.jsx" comes before "/3/b.jsx" in the
    // result because it did in the input. Accented letters are written as UTF-8 bytes, and plain
    // letters after them are escaped as well where they would otherwise be read as part of the
    // escape before.
    const SortCase cases[] = {
        {"empty", {}, {}},
        {"one", Items({"/s/a.jsx"}), Items({"/s/a.jsx"})},
        {"sorted", Items({"/s/a.jsx", "/s/b.jsx", "/s/c.jsx"}), Items({"/s/a.jsx", "/s/b.jsx", "/s/c.jsx"})},
        {"reversed", Items({"/s/c.jsx", "/s/b.jsx", "/s/a.jsx"}), Items({"/s/a.jsx", "/s/b.jsx", "/s/c.jsx"})},
        {"numbers", Items({"/s/10.jsx", "/s/9.jsx", "/s/100.jsx"}), Items({"/s/9.jsx", "/s/10.jsx", "/s/100.jsx"})},
        {"equal names keep their order", Items({"/2/b.jsx", "/1/a.jsx", "/3/b.jsx", "/0/a.jsx"}),
         Items({"/1/a.jsx", "/0/a.jsx", "/2/b.jsx", "/3/b.jsx"})},
        {"names equal under collation keep their order",
         Items({"/1/Cafe\xcc\x81", "/0/Caf\xc3\xa9", "/2/\xef\xbc\xa3\x61\x66\xc3\xa9", "/0/B"}),
         Items({"/0/B", "/1/Cafe\xcc\x81", "/0/Caf\xc3\xa9", "/2/\xef\xbc\xa3\x61\x66\xc3\xa9"})},
    };
    for (auto c : cases) {
        UniucodeCompare::SortFolderItemByName(c.items);
        EXPECT_EQ(c.items, c.sorted) << c.what;
    }
}

// The order the names must come in: exchanges of neighbours in full passes until none is left.
void BubbleSortByName(std::vector<FolderItem>& items)
{
    // With no items, size() - 1 would wrap round to the largest std::size_t and the loop would run
    // past the end.
    if (items.empty())
        return;
    const std::size_t last = items.size() - 1;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i < last; ++i) {
            // Equal names are left where they are, which is what keeps ties in their order: for b,
            // a, a the b moves behind both, and the two a never change places.
            if (UniucodeCompare::Compare(items[i].Name(), items[i + 1].Name()) > 0) {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        }
    }
}

TEST_F(Collation, SortFolderItemByNameGivesTheOrderOfExchangingNeighbours)
{
    // Few names, many ties: equal texts and texts equal only under the collator.
    const char16_t* names[] = {u"a",  u"A",   u"b",   u"Caf\u00e9", u"Cafe\u0301", u"\uff23af\u00e9", u"x-1",
                               u"x1", u"x 2", u"x10", u"\u30b9",    u"\uff7d",     u"\u3059"};
    // A fixed seed gives the same lists on each run, so a failing round can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        std::vector<FolderItem> items;
        // From 0 to 39 items, the empty list included.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const QString name = QString::fromUtf16(names[random() % std::size(names)]);
            // The position goes into the folder: two items named "a" become, say, "/0/a" and
            // "/5/a", so a wrong order among ties shows when the lists are compared.
            items.emplace_back(QStringLiteral("/%1/").arg(i) + name);
        }
        auto expected = items;
        BubbleSortByName(expected);
        UniucodeCompare::SortFolderItemByName(items);
        ASSERT_EQ(items, expected) << "round " << round;
    }
}

} // namespace
