/*
 * Keeps locale ids and ICU collators in two vectors and hands out index plus one as the reference,
 * which leaves 0 free to mean none. Locales are only appended, while a removed collator leaves a
 * slot for a later one. The methods do not take the lock themselves; callers hold Lock() around
 * them.
 */
#include "CollatorTable.h"

#include <algorithm>
#include <limits>

namespace {

// Keeps index plus one within a positive 32-bit reference.
constexpr std::size_t kMaximumEntries = std::numeric_limits<std::int32_t>::max() - 1;

// With 3 entries, 1 to 3 pass, while 0, 4 and negative values fail.
bool IsIndexReference(std::int32_t ref, std::size_t count) { return ref > 0 && static_cast<std::size_t>(ref) <= count; }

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

std::int32_t CollatorTable::AddCollator(CollatorHandle collator, bool foldsWidths)
{
    const auto empty = std::find_if(collators_.begin(), collators_.end(),
                                    [](const Entry& entry) { return entry.collator == nullptr; });
    // References are reused: once 2 is removed, a new collator may get 2, and an old copy of that
    // reference then names the new one.
    if (empty != collators_.end()) {
        *empty = Entry{std::move(collator), SortKeys(foldsWidths)};
        return static_cast<std::int32_t>(empty - collators_.begin()) + 1;
    }
    if (collators_.size() >= kMaximumEntries)
        return 0;
    collators_.push_back(Entry{std::move(collator), SortKeys(foldsWidths)});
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
    // An emptied slot still holds a SortKeys, so the collator decides whether the reference is
    // living. The returned pointer lasts only until AddCollator grows the vector or the slot is
    // reused.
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
