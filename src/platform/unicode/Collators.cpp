#include "CollatorTable.h"
#include "UnicodeUtilities.h"

#include <unicode/uloc.h>

#include <cstring>

namespace {

bool Has(std::uint32_t options, std::uint32_t bit) { return (options & bit) == bit; }

UColAttributeValue OnOff(bool on) { return on ? UCOL_ON : UCOL_OFF; }

// Width and case are both tertiary differences in ICU: secondary strength drops them, and the
// case level brings case back unless case is to be ignored as well. The case level also tells
// some width forms apart (ｰ from ー, ｡ from 。), so a width-insensitive collator sees its texts
// with their width forms folded.
void ApplyOptions(UCollator* collator, std::uint32_t options, UErrorCode& status)
{
    const bool caseInsensitive = Has(options, kUnicodeCaseInsensitive);
    UColAttributeValue strength = UCOL_TERTIARY;
    if (Has(options, kUnicodeDiacritInsensitive))
        strength = UCOL_PRIMARY;
    else if (Has(options, kUnicodeWidthInsensitive) || caseInsensitive)
        strength = UCOL_SECONDARY;

    ucol_setAttribute(collator, UCOL_STRENGTH, strength, &status);
    ucol_setAttribute(collator, UCOL_CASE_LEVEL, OnOff(strength != UCOL_TERTIARY && !caseInsensitive), &status);
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, OnOff(Has(options, kUnicodeComposeInsensitive)), &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING,
                      Has(options, kUnicodePunctuationSignificant) ? UCOL_NON_IGNORABLE : UCOL_SHIFTED, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, OnOff(Has(options, kUnicodeDigitsAsNumber)), &status);
}

// ICU's default locale, except under the C or POSIX locale: ICU's tailoring for it is the code
// point order, in which case, width and punctuation are primary differences that no option can
// set aside. The root collation ("") is the neutral order there.
const char* DefaultLocaleId()
{
    const char* id = uloc_getDefault();
    char variant[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getVariant(id, variant, sizeof variant, &status);
    if (U_SUCCESS(status) && std::strcmp(variant, "POSIX") == 0)
        return "";
    return id;
}

} // namespace

extern "C" std::int32_t UCCreateCollator(std::int32_t localeRef, std::uint32_t /*operationVariant*/,
                                         std::uint32_t options, std::int32_t* collatorRef)
{
    if (!collatorRef)
        return kUnicodeBadArgument;
    auto& table = CollatorTable::Shared();
    const std::lock_guard guard(table.Lock());

    const std::string* localeId = table.Locale(localeRef);
    if (localeRef != 0 && !localeId)
        return kUnicodeBadArgument;
    UErrorCode status = U_ZERO_ERROR;
    CollatorHandle collator(ucol_open(localeId ? localeId->c_str() : DefaultLocaleId(), &status));
    if (U_FAILURE(status) || !collator)
        return kUnicodeNoCollator;
    ApplyOptions(collator.get(), options, status);
    if (U_FAILURE(status))
        return kUnicodeNoCollator;

    const std::int32_t ref = table.AddCollator(std::move(collator), Has(options, kUnicodeWidthInsensitive));
    if (ref == 0)
        return kUnicodeNoCollator;
    *collatorRef = ref;
    return 0;
}

extern "C" std::int32_t UCDisposeCollator(std::int32_t* collatorRef)
{
    if (!collatorRef)
        return kUnicodeBadArgument;
    auto& table = CollatorTable::Shared();
    const std::lock_guard guard(table.Lock());
    if (!table.RemoveCollator(*collatorRef))
        return kUnicodeBadArgument;
    *collatorRef = 0;
    return 0;
}
