/*
 * Orders texts by ICU sort keys kept in a map, so that a text met again costs a lookup and a byte
 * comparison. Compare asks KeyOf for both keys, KeyOf calls MakeKey for a text not yet kept, and
 * MakeKey folds widths through Collated. The map is indexed by the unfolded text alone, so one
 * object must serve a single collator with unchanging settings. It takes no lock itself.
 */
#include "SortKeys.h"

#include "WidthForms.h"

#include <algorithm>
#include <string>

// The result may point into `folded`, which must therefore outlive it.
std::u16string_view SortKeys::Collated(std::u16string_view text, std::optional<std::u16string>& folded) const
{
    if (foldsWidths_)
        folded = WithWidthFormsFolded(text);
    return folded ? std::u16string_view(*folded) : text;
}

bool SortKeys::MakeKey(const UCollator& collator, std::u16string_view text, std::string& key) const
{
    std::optional<std::u16string> folded;
    const std::u16string_view collated = Collated(text, folded);
    const UChar empty = 0;
    const UChar* source = collated.empty() ? &empty : collated.data();
    const auto length = static_cast<int32_t>(collated.size());
    // Growing to the existing capacity reuses a caller's buffer without a new allocation.
    key.resize(std::max<std::size_t>(key.capacity(), 64));
    int32_t needed = ucol_getSortKey(&collator, source, length, reinterpret_cast<uint8_t*>(key.data()),
                                     static_cast<int32_t>(key.size()));
    if (needed <= 0)
        return false;
    // ICU returns the full size needed even when the buffer is short: a 100-byte key against 64
    // bytes gives 100, and the second call fills it.
    if (static_cast<std::size_t>(needed) > key.size()) {
        key.resize(static_cast<std::size_t>(needed));
        needed = ucol_getSortKey(&collator, source, length, reinterpret_cast<uint8_t*>(key.data()), needed);
    }
    // The key ends in a zero byte, which takes no part in the order.
    key.resize(static_cast<std::size_t>(needed) - 1);
    return true;
}

const std::string* SortKeys::KeyOf(const UCollator& collator, std::u16string_view text)
{
    if (const auto found = keys_.find(text); found != keys_.end())
        return &found->second;
    std::string key;
    if (!MakeKey(collator, text, key))
        return nullptr;
    // Map elements stay in place when the table grows, so this pointer holds until the map is
    // cleared.
    return &keys_.emplace(std::u16string(text), std::move(key)).first->second;
}

int SortKeys::Compare(const UCollator& collator, std::u16string_view first, std::u16string_view second)
{
    // Room for both texts is made first, so that making the second's key keeps the first's.
    if (keys_.size() + 2 > maximumTexts_) {
        // With a bound of 4 and 3 keys kept, one new text fits (3 + 1), but two new ones (3 + 2)
        // clear the map.
        const std::size_t missing = std::size_t{!keys_.contains(first)} + std::size_t{!keys_.contains(second)};
        if (keys_.size() + missing > maximumTexts_)
            keys_.clear();
    }
    const std::string* firstKey = KeyOf(collator, first);
    const std::string* secondKey = firstKey ? KeyOf(collator, second) : nullptr;
    if (firstKey && secondKey) {
        // std::string compares its bytes as unsigned, as sort keys require.
        const int order = firstKey->compare(*secondKey);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // Without keys, the collator itself.
    std::optional<std::u16string> foldedFirst;
    std::optional<std::u16string> foldedSecond;
    const std::u16string_view a = Collated(first, foldedFirst);
    const std::u16string_view b = Collated(second, foldedSecond);
    const UCollationResult order =
        ucol_strcoll(&collator, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
