/*
 * Compares every pair of a small set of texts through SortKeys and through ucol_strcoll on the
 * same collator, and expects the same sign from both while the table stays within its bound.
 */
#include "SortKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

// However small its bound, the table keeps no more keys than that, and every comparison
// answers as the collator does, those that empty the table included.
TEST(SortKeys, KeepsNoMoreThanItsBoundAndAnswersAsTheCollator)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, CollatorCloser> collator(ucol_open("", &status));
    ASSERT_TRUE(U_SUCCESS(status));
    const std::vector<std::u16string> texts{u"b",  u"a", u"D",      u"c",         u"\u00e9",   u"e",
                                            u"10", u"9", u"\u30a2", u"Export 12", u"export 12"};
    // A bound of 2 leaves room for just the two texts of one comparison.
    for (const std::size_t bound : {2, 3, 5}) {
        SortKeys keys(false, bound);
        // The second pass asks for texts whose keys may have been dropped meanwhile: with eleven
        // texts and a bound of at most five, the table can't hold them all.
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::u16string& first : texts) {
                for (const std::u16string& second : texts) {
                    const int expected =
                        Sign(ucol_strcoll(collator.get(), first.data(), static_cast<int32_t>(first.size()),
                                          second.data(), static_cast<int32_t>(second.size())));
                    EXPECT_EQ(keys.Compare(*collator, first, second), expected) << bound;
                    ASSERT_LE(keys.Size(), bound);
                }
            }
        }
    }
}
