#include "WidthForms.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

namespace {

// Every character with a <narrow> or <wide> decomposition lies in these.
bool MayBeWidthForm(char16_t unit) { return unit == 0x3000 || (unit >= 0xFF01 && unit <= 0xFFEE); }

constexpr char16_t HalfwidthVoicedMark = 0xFF9E;
constexpr char16_t HalfwidthSemiVoicedMark = 0xFF9F;

// The spacing mark for a half-width mark that composes with nothing before it.
char16_t SpacingMarkFor(char16_t halfwidthMark) { return halfwidthMark == HalfwidthVoicedMark ? 0x309B : 0x309C; }

// The combining mark a half-width mark stands for, when it makes one kana with the character before.
std::optional<char16_t> CombiningMarkAfter(const std::u16string& folded, char16_t halfwidthMark,
                                           const UNormalizer2* composition)
{
    const char16_t combining = halfwidthMark == HalfwidthVoicedMark ? 0x3099 : 0x309A;
    if (folded.empty() || !composition)
        return std::nullopt;
    if (unorm2_composePair(composition, folded.back(), combining) < 0)
        return std::nullopt;
    return combining;
}

} // namespace

std::optional<std::u16string> WithWidthFormsFolded(std::u16string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && !MayBeWidthForm(text[first]))
        ++first;
    if (first == text.size())
        return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* decomposition = unorm2_getNFKDInstance(&status);
    const UNormalizer2* composition = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        return std::nullopt;

    std::u16string folded(text.substr(0, first));
    for (std::size_t i = first; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const int type = MayBeWidthForm(unit) ? u_getIntPropertyValue(unit, UCHAR_DECOMPOSITION_TYPE) : U_DT_NONE;
        if (type != U_DT_NARROW && type != U_DT_WIDE) {
            folded += unit;
            continue;
        }
        if (unit == HalfwidthVoicedMark || unit == HalfwidthSemiVoicedMark) {
            folded += CombiningMarkAfter(folded, unit, composition).value_or(SpacingMarkFor(unit));
            continue;
        }
        // A width form decomposes to the one character of the other width.
        char16_t counterpart[2] = {};
        status = U_ZERO_ERROR;
        const int32_t length = unorm2_getRawDecomposition(decomposition, unit, counterpart, 2, &status);
        if (U_SUCCESS(status) && length == 1)
            folded += counterpart[0];
        else
            folded += unit;
    }
    return folded;
}
