#pragma once

#include <unicode/ucol.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorCloser>;

// The sort keys of the texts a collator has compared. Comparing two keys bytewise gives the
// collator's own order, and a list being sorted compares each text many times, so each key
// is made once. The cache is emptied when it grows past a bound.
class SortKeys {
public:
    // Empties the cache when two more keys would pass its bound; keys got earlier stay valid
    // until the next call.
    void MakeRoomForTwo();
    // The key of the text under the collator; null when ICU gives none.
    const std::string* KeyOf(const UCollator& collator, std::u16string_view text);

private:
    const std::string* Remember(const std::u16string& text, const std::string& key);

    // Looks texts up without copying them into a string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    std::unordered_map<std::u16string, std::string, TextHash, std::equal_to<>> keys_;
    // A merge keeps one side of the comparison from one step to the next: the texts asked for
    // last are checked first, by content, before the table is searched.
    struct Recent {
        const std::u16string* text = nullptr;
        const std::string* key = nullptr;
    };
    Recent recent_[2];
    int nextRecent_ = 0;
};

// The library's locales and collators, reached by 32-bit references (index + 1).
// Locales are kept for the whole run, as their references are never released.
class CollatorTable {
public:
    // Never destroyed: a caller's clean-up at exit may still dispose of a collator.
    static CollatorTable& Shared();

    std::mutex& Lock() { return lock_; }

    // The reference of that ICU locale id, the same one for the same id.
    std::int32_t AddLocale(const std::string& localeId);
    // Nullptr for 0 (the default locale) or an unknown reference.
    const std::string* Locale(std::int32_t localeRef) const;

    std::int32_t AddCollator(CollatorHandle collator);
    // Nullptr for a reference that names no living collator.
    UCollator* Collator(std::int32_t collatorRef) const;
    // The sort keys of that living collator; nullptr as for Collator.
    SortKeys* KeysOf(std::int32_t collatorRef);
    bool RemoveCollator(std::int32_t collatorRef);

private:
    std::mutex lock_;
    std::vector<std::string> locales_;
    struct Entry {
        CollatorHandle collator;
        SortKeys keys;
    };
    std::vector<Entry> collators_;  // a released slot stays empty until reused
};
