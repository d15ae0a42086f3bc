#pragma once

#include "Object.h"
#include "Variant.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Keys in the order they were first stored; text keys match ignoring case. A key is found
// through a hashed index, so filling a dictionary costs in proportion to its keys.
class Dictionary : public Object {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    // Key and value at index 0 to Count() - 1; nil outside.
    Variant Key(int index) const;
    Variant ValueAt(int index) const;

    bool HasKey(const Variant& key) const { return Find(key) >= 0; }
    // The value under the key, or nil.
    Variant Value(const Variant& key) const;
    // Replaces the value of an existing key in place, else appends the key.
    void SetValue(const Variant& key, Variant value);
    void Clear()
    {
        entries_.clear();
        positions_.clear();
    }

private:
    struct KeyHash {
        std::size_t operator()(const Variant& key) const { return key.Hash(); }
    };

    // Index of the key, or -1.
    int Find(const Variant& key) const;

    std::vector<std::pair<Variant, Variant>> entries_;
    // Each key's index in entries_.
    std::unordered_map<Variant, std::size_t, KeyHash> positions_;
};

using DictionaryRef = std::shared_ptr<Dictionary>;
