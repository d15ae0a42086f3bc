#pragma once

#include <unicode/ucol.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sort keys of the texts a collator has compared. Comparing two keys bytewise gives the
// collator's own order, and sorting a list compares each text many times, so each key is made
// once (from the text with its width forms folded, for keys made so). Each text and its key lie
// side by side in one store, found through an open table, so that a comparison touches little
// memory. The store is emptied when it grows past a bound.
class SortKeys {
public:
    SortKeys() = default;
    explicit SortKeys(bool foldsWidths) : foldsWidths_(foldsWidths) {}

    // The order of the first text against the second (-1, 0 or 1).
    int Compare(const UCollator& collator, std::u16string_view first, std::u16string_view second);
    // Puts in key the text's key, whose bytes compare as Compare orders texts (the closing zero
    // left out); False when ICU gives none.
    bool MakeKey(const UCollator& collator, std::u16string_view text, std::string& key) const;

private:
    // Where a text's record starts in the store; the record holds the text's length and its
    // key's, then the text, then the key.
    using Record = std::uint32_t;
    struct Slot {
        std::uint64_t hash = 0;
        Record record = 0;
        bool used = false;
    };

    // The text as the collator is to see it; `folded` keeps the folded copy when there is one.
    std::u16string_view Collated(std::u16string_view text, std::optional<std::u16string>& folded) const;
    // Nothing when ICU gives no key for one of them.
    std::optional<int> CompareByKeys(const UCollator& collator, std::u16string_view first, std::u16string_view second);
    std::optional<Record> RecordOf(const UCollator& collator, std::u16string_view text);
    std::optional<Record> Find(std::u16string_view text, std::uint64_t hash) const;
    std::optional<Record> Add(const UCollator& collator, std::u16string_view text, std::uint64_t hash);
    void Insert(std::uint64_t hash, Record record);
    void Clear();
    std::u16string_view TextOf(Record record) const;
    std::string_view KeyOf(Record record) const;

    bool foldsWidths_ = false;
    std::vector<Slot> slots_;
    std::vector<char> store_;
    std::size_t count_ = 0;
    // A merge keeps one side of the comparison from one step to the next: the texts asked for
    // last are checked first.
    Record recent_[2] = {};
    bool recentUsed_[2] = {};
    int nextRecent_ = 0;
};
