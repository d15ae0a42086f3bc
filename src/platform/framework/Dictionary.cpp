#include "Dictionary.h"

#include <algorithm>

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
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

Variant Dictionary::Value(const Variant& key) const
{
    const int index = Find(key);
    return index < 0 ? Variant() : entries_[static_cast<std::size_t>(index)].second;
}

void Dictionary::SetValue(const Variant& key, Variant value)
{
    const int index = Find(key);
    if (index >= 0)
        entries_[static_cast<std::size_t>(index)].second = std::move(value);
    else
        entries_.emplace_back(key, std::move(value));
}
