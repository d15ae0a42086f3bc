#include "CollatorTable.h"
#include "UnicodeUtilities.h"

#include <limits>

extern "C" std::int32_t UCCompareText(std::int32_t collatorRef, const char16_t* text1,
                                      std::uint32_t length1, const char16_t* text2,
                                      std::uint32_t length2, bool* equivalent, std::int32_t* order)
{
    constexpr auto maximumLength = static_cast<std::uint32_t>(std::numeric_limits<int32_t>::max());
    if (!order || (!text1 && length1 > 0) || (!text2 && length2 > 0) || length1 > maximumLength
        || length2 > maximumLength)
        return kUnicodeBadArgument;
    auto& table = CollatorTable::Shared();
    const std::lock_guard guard(table.Lock());
    const UCollator* collator = table.Collator(collatorRef);
    if (!collator)
        return kUnicodeBadArgument;

    const UChar empty = 0;
    const UCollationResult result =
        ucol_strcoll(collator, text1 ? text1 : &empty, static_cast<int32_t>(length1),
                     text2 ? text2 : &empty, static_cast<int32_t>(length2));
    *order = result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
    if (equivalent)
        *equivalent = result == UCOL_EQUAL;
    return 0;
}
