#include "Dictionary.h"

Variant Dictionary::Key(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return entries_[static_cast<std::size_t>(index)].first;
}

Variant Dictionary::ValueAt(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return entries_[static_cast<std::size_t>(index)].second;
}

int Dictionary::Find(const Variant& key) const
{
    const auto found = positions_.find(key);
    return found == positions_.end() ? -1 : static_cast<int>(found->second);
}

Variant Dictionary::Value(const Variant& key) const
{
    const int index = Find(key);
    return index < 0 ? Variant() : entries_[static_cast<std::size_t>(index)].second;
}

void Dictionary::SetValue(const Variant& key, Variant value)
{
    const int index = Find(key);
    if (index >= 0) {
        entries_[static_cast<std::size_t>(index)].second = std::move(value);
        return;
    }
    // A key equal to no key, not even to itself (a NaN), is stored anew each time.
    positions_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}
