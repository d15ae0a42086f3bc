#include "CollatorTable.h"
#include "UnicodeUtilities.h"

#include <limits>
#include <string_view>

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
    SortKeys* keys = table.KeysOf(collatorRef);
    if (!collator || !keys)
        return kUnicodeBadArgument;

    const std::u16string_view first(text1 ? text1 : u"", text1 ? length1 : 0);
    const std::u16string_view second(text2 ? text2 : u"", text2 ? length2 : 0);
    *order = keys->Compare(*collator, first, second);
    if (equivalent)
        *equivalent = *order == 0;
    return 0;
}
