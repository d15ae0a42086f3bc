#pragma once

#include <unicode/ucol.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The sort keys of the texts a collator has compared. Comparing two keys bytewise gives the
// collator's own order, and sorting a list compares each text many times, so each key is made
// once (from the text with its width forms folded, for keys made so). All of them are dropped
// at once when a comparison's texts would make them more than a bound.
class SortKeys {
public:
    // Enough for the names of a large Scripts folder and then some.
    static constexpr std::size_t kMaximumTexts = 200000;

    SortKeys() = default;
    // A bound below two is taken as two: a comparison keeps the keys of both its texts.
    explicit SortKeys(bool foldsWidths, std::size_t maximumTexts = kMaximumTexts)
        : foldsWidths_(foldsWidths), maximumTexts_(std::max<std::size_t>(maximumTexts, 2))
    {
    }

    // The order of the first text against the second (-1, 0 or 1).
    int Compare(const UCollator& collator, std::u16string_view first, std::u16string_view second);
    // Puts in key the text's key, whose bytes compare as Compare orders texts (the closing zero
    // left out); False when ICU gives none.
    bool MakeKey(const UCollator& collator, std::u16string_view text, std::string& key) const;

    // How many texts' keys are kept.
    std::size_t Size() const { return keys_.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };

    // The text as the collator is to see it; `folded` keeps the folded copy when there is one.
    std::u16string_view Collated(std::u16string_view text, std::optional<std::u16string>& folded) const;
    // Nullptr when ICU gives no key.
    const std::string* KeyOf(const UCollator& collator, std::u16string_view text);

    bool foldsWidths_ = false;
    std::size_t maximumTexts_ = kMaximumTexts;
    std::unordered_map<std::u16string, std::string, TextHash, std::equal_to<>> keys_;
};
