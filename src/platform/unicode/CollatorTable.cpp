#include "CollatorTable.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kMaximumEntries = std::numeric_limits<std::int32_t>::max() - 1;
// Enough for the names of a large Scripts folder and then some.
constexpr std::size_t kMaximumSortKeys = 200000;

bool IsIndexReference(std::int32_t ref, std::size_t count)
{
    return ref > 0 && static_cast<std::size_t>(ref) <= count;
}

} // namespace

CollatorTable& CollatorTable::Shared()
{
    static auto* table = new CollatorTable;
    return *table;
}

std::int32_t CollatorTable::AddLocale(const std::string& localeId)
{
    const auto found = std::find(locales_.begin(), locales_.end(), localeId);
    if (found != locales_.end())
        return static_cast<std::int32_t>(found - locales_.begin()) + 1;
    if (locales_.size() >= kMaximumEntries)
        return 0;
    locales_.push_back(localeId);
    return static_cast<std::int32_t>(locales_.size());
}

const std::string* CollatorTable::Locale(std::int32_t localeRef) const
{
    if (!IsIndexReference(localeRef, locales_.size()))
        return nullptr;
    return &locales_[static_cast<std::size_t>(localeRef) - 1];
}

std::int32_t CollatorTable::AddCollator(CollatorHandle collator)
{
    const auto empty = std::find_if(collators_.begin(), collators_.end(),
                                    [](const Entry& entry) { return entry.collator == nullptr; });
    if (empty != collators_.end()) {
        *empty = Entry{std::move(collator), {}};
        return static_cast<std::int32_t>(empty - collators_.begin()) + 1;
    }
    if (collators_.size() >= kMaximumEntries)
        return 0;
    collators_.push_back(Entry{std::move(collator), {}});
    return static_cast<std::int32_t>(collators_.size());
}

UCollator* CollatorTable::Collator(std::int32_t collatorRef) const
{
    if (!IsIndexReference(collatorRef, collators_.size()))
        return nullptr;
    return collators_[static_cast<std::size_t>(collatorRef) - 1].collator.get();
}

SortKeys* CollatorTable::KeysOf(std::int32_t collatorRef)
{
    if (!Collator(collatorRef))
        return nullptr;
    return &collators_[static_cast<std::size_t>(collatorRef) - 1].keys;
}

bool CollatorTable::RemoveCollator(std::int32_t collatorRef)
{
    if (!Collator(collatorRef))
        return false;
    // The keys go with the collator: a later collator in this slot may order otherwise.
    collators_[static_cast<std::size_t>(collatorRef) - 1] = Entry{};
    return true;
}

void SortKeys::MakeRoomForTwo()
{
    if (keys_.size() + 2 > kMaximumSortKeys) {
        keys_.clear();
        recent_[0] = recent_[1] = Recent{};
    }
}

const std::string* SortKeys::KeyOf(const UCollator& collator, std::u16string_view text)
{
    for (const Recent& recent : recent_) {
        if (recent.text && *recent.text == text)
            return recent.key;
    }
    if (const auto found = keys_.find(text); found != keys_.end())
        return Remember(found->first, found->second);
    const UChar empty = 0;
    const UChar* source = text.empty() ? &empty : text.data();
    const auto length = static_cast<int32_t>(text.size());
    std::string key(64, '\0');
    int32_t needed = ucol_getSortKey(&collator, source, length, reinterpret_cast<uint8_t*>(key.data()),
                                     static_cast<int32_t>(key.size()));
    if (needed <= 0)
        return nullptr;
    if (static_cast<std::size_t>(needed) > key.size()) {
        key.resize(static_cast<std::size_t>(needed));
        needed = ucol_getSortKey(&collator, source, length, reinterpret_cast<uint8_t*>(key.data()), needed);
    }
    // The key ends in a zero byte, which takes no part in the order.
    key.resize(static_cast<std::size_t>(needed) - 1);
    const auto added = keys_.emplace(std::u16string(text), std::move(key)).first;
    return Remember(added->first, added->second);
}

const std::string* SortKeys::Remember(const std::u16string& text, const std::string& key)
{
    recent_[nextRecent_] = Recent{&text, &key};
    nextRecent_ = 1 - nextRecent_;
    return &key;
}
