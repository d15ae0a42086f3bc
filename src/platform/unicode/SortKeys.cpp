#include "SortKeys.h"

#include "WidthForms.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Enough for the names of a large Scripts folder and then some.
constexpr std::size_t kMaximumTexts = 200000;
constexpr std::size_t kFirstSlots = 1024;
constexpr std::size_t kHeader = 2 * sizeof(std::uint32_t);

std::uint32_t ReadLength(const char* at)
{
    std::uint32_t length = 0;
    std::memcpy(&length, at, sizeof length);
    return length;
}

} // namespace

std::u16string_view SortKeys::TextOf(Record record) const
{
    const char* at = store_.data() + record;
    return {reinterpret_cast<const char16_t*>(at + kHeader), ReadLength(at)};
}

std::string_view SortKeys::KeyOf(Record record) const
{
    const char* at = store_.data() + record;
    const std::uint32_t textLength = ReadLength(at);
    return {at + kHeader + textLength * sizeof(char16_t), ReadLength(at + sizeof(std::uint32_t))};
}

std::optional<SortKeys::Record> SortKeys::Find(std::u16string_view text, std::uint64_t hash) const
{
    if (slots_.empty())
        return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        if (!slot.used)
            return std::nullopt;
        if (slot.hash == hash && TextOf(slot.record) == text)
            return slot.record;
    }
}

void SortKeys::Insert(std::uint64_t hash, Record record)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t index = hash & mask;
    while (slots_[index].used)
        index = (index + 1) & mask;
    slots_[index] = Slot{hash, record, true};
}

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
    key.resize(std::max<std::size_t>(key.capacity(), 64));
    int32_t needed = ucol_getSortKey(&collator, source, length, reinterpret_cast<uint8_t*>(key.data()),
                                     static_cast<int32_t>(key.size()));
    if (needed <= 0)
        return false;
    if (static_cast<std::size_t>(needed) > key.size()) {
        key.resize(static_cast<std::size_t>(needed));
        needed = ucol_getSortKey(&collator, source, length, reinterpret_cast<uint8_t*>(key.data()), needed);
    }
    // The key ends in a zero byte, which takes no part in the order.
    key.resize(static_cast<std::size_t>(needed) - 1);
    return true;
}

std::optional<SortKeys::Record> SortKeys::Add(const UCollator& collator, std::u16string_view text, std::uint64_t hash)
{
    std::string key;
    if (!MakeKey(collator, text, key))
        return std::nullopt;

    if (count_ >= kMaximumTexts || store_.size() + kHeader + text.size() * 2 + key.size() > UINT32_MAX)
        Clear();
    // Records start on four-byte boundaries, so that their lengths and texts read aligned.
    const std::size_t start = (store_.size() + 3) & ~std::size_t{3};
    store_.resize(start + kHeader + text.size() * sizeof(char16_t) + key.size());
    char* at = store_.data() + start;
    const auto textLength = static_cast<std::uint32_t>(text.size());
    const auto keyLength = static_cast<std::uint32_t>(key.size());
    std::memcpy(at, &textLength, sizeof textLength);
    std::memcpy(at + sizeof textLength, &keyLength, sizeof keyLength);
    std::memcpy(at + kHeader, text.data(), text.size() * sizeof(char16_t));
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a key is bytes; the record holds its length.
    std::memcpy(at + kHeader + text.size() * sizeof(char16_t), key.data(), key.size());

    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max(kFirstSlots, old.size() * 2), Slot{});
        for (const Slot& slot : old) {
            if (slot.used)
                Insert(slot.hash, slot.record);
        }
    }
    const auto record = static_cast<Record>(start);
    Insert(hash, record);
    ++count_;
    return record;
}

void SortKeys::Clear()
{
    slots_.clear();
    store_.clear();
    count_ = 0;
    recentUsed_[0] = recentUsed_[1] = false;
}

std::optional<SortKeys::Record> SortKeys::RecordOf(const UCollator& collator, std::u16string_view text)
{
    for (int i = 0; i < 2; ++i) {
        if (recentUsed_[i] && TextOf(recent_[i]) == text)
            return recent_[i];
    }
    const std::uint64_t hash = std::hash<std::u16string_view>{}(text);
    std::optional<Record> record = Find(text, hash);
    if (!record)
        record = Add(collator, text, hash);
    if (record) {
        recent_[nextRecent_] = *record;
        recentUsed_[nextRecent_] = true;
        nextRecent_ = 1 - nextRecent_;
    }
    return record;
}

int SortKeys::Compare(const UCollator& collator, std::u16string_view first, std::u16string_view second)
{
    if (const std::optional<int> order = CompareByKeys(collator, first, second))
        return *order;
    // Without keys, the collator itself.
    std::optional<std::u16string> foldedFirst;
    std::optional<std::u16string> foldedSecond;
    const std::u16string_view a = Collated(first, foldedFirst);
    const std::u16string_view b = Collated(second, foldedSecond);
    const UCollationResult order =
        ucol_strcoll(&collator, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::optional<int> SortKeys::CompareByKeys(const UCollator& collator, std::u16string_view first,
                                           std::u16string_view second)
{
    const std::optional<Record> firstRecord = RecordOf(collator, first);
    if (!firstRecord)
        return std::nullopt;
    // Adding the second text may have emptied the store: the first is looked up again then.
    const std::size_t before = count_;
    const std::optional<Record> secondRecord = RecordOf(collator, second);
    if (!secondRecord)
        return std::nullopt;
    const std::optional<Record> firstAgain = count_ < before ? RecordOf(collator, first) : firstRecord;
    if (!firstAgain)
        return std::nullopt;
    const int order = KeyOf(*firstAgain).compare(KeyOf(*secondRecord));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
