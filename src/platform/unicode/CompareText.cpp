/*
 * Orders texts under a collator, either at once or through a key of 32-bit values that the caller
 * can keep and compare. Both entry points check their arguments, lock the shared table, then look
 * up the collator and its SortKeys by the same reference. The lock is held until return, since the
 * looked-up pointers are used up to the end. A comparison may add to the kept keys, while making a
 * key for the caller leaves them as they are.
 */
#include "CollatorTable.h"
#include "UnicodeUtilities.h"

#include <limits>
#include <string>
#include <string_view>

extern "C" std::int32_t UCCompareText(std::int32_t collatorRef, const char16_t* text1, std::uint32_t length1,
                                      const char16_t* text2, std::uint32_t length2, bool* equivalent,
                                      std::int32_t* order)
{
    constexpr auto maximumLength = static_cast<std::uint32_t>(std::numeric_limits<int32_t>::max());
    // SortKeys hands lengths to ICU as int32_t, so a longer one would turn negative there. A null
    // text is accepted only with length 0.
    if (!order || (!text1 && length1 > 0) || (!text2 && length2 > 0) || length1 > maximumLength
        || length2 > maximumLength)
        return kUnicodeBadArgument;
    auto& table = CollatorTable::Shared();
    const std::lock_guard guard(table.Lock());
    const UCollator* collator = table.Collator(collatorRef);
    SortKeys* keys = table.KeysOf(collatorRef);
    if (!collator || !keys)
        return kUnicodeBadArgument;

    // A null text becomes an empty view on a real address.
    const std::u16string_view first(text1 ? text1 : u"", text1 ? length1 : 0);
    const std::u16string_view second(text2 ? text2 : u"", text2 ? length2 : 0);
    *order = keys->Compare(*collator, first, second);
    if (equivalent)
        *equivalent = *order == 0;
    return 0;
}

namespace {

constexpr std::size_t kKeyBytesPerValue = sizeof(std::uint32_t);

} // namespace

// The key's bytes four to a value, the first in the highest byte, the last value padded with
// zero bytes: ICU's keys hold no zero byte, so values compare in the order of the bytes, and
// a key that begins another comes first.
extern "C" std::int32_t UCGetCollationKey(std::int32_t collatorRef, const char16_t* text, std::uint32_t length,
                                          std::uint32_t maxKeyLength, std::uint32_t* keyLength, std::uint32_t* key)
{
    constexpr auto maximumLength = static_cast<std::uint32_t>(std::numeric_limits<int32_t>::max());
    if (!keyLength || (!text && length > 0) || length > maximumLength || (!key && maxKeyLength > 0))
        return kUnicodeBadArgument;
    auto& table = CollatorTable::Shared();
    const std::lock_guard guard(table.Lock());
    const UCollator* collator = table.Collator(collatorRef);
    const SortKeys* keys = table.KeysOf(collatorRef);
    if (!collator || !keys)
        return kUnicodeBadArgument;
    // One buffer for every key, under the table's lock.
    static std::string bytes;
    if (!keys->MakeKey(*collator, std::u16string_view(text ? text : u"", text ? length : 0), bytes))
        return kUnicodeBadArgument;
    const auto values = static_cast<std::uint32_t>((bytes.size() + kKeyBytesPerValue - 1) / kKeyBytesPerValue);
    *keyLength = values;
    // The length is already filled in, so a caller may ask with a null key and a maximum of 0,
    // then call again with enough room.
    if (values > maxKeyLength)
        return kUnicodeBufferTooSmall;
    for (std::uint32_t i = 0; i < values; ++i) {
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < kKeyBytesPerValue; ++b) {
            const std::size_t at = i * kKeyBytesPerValue + b;
            // For five bytes 2A 01 05 04 07, the size rounds up to (5 + 3) / 4 = 2 values,
            // 0x2A010504 and 0x07000000. Without the unsigned cast, a byte from 0x80 up would be
            // sign-extended over the bytes before it.
            value = (value << 8) | (at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u);
        }
        key[i] = value;
    }
    return 0;
}
