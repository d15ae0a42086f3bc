#pragma once

#include "FolderItem.h"
#include "UnicodeUtilities.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The palette's order of names: Unicode collation in the default locale.
namespace UniucodeCompare {

// One collator of the Unicode utilities with the locale and options it is made from.
// Only this module uses it (and its tests).
class UnicodeCollator {
public:
    // Compose- and width-insensitive, default locale; the collator is made at the first Compare.
    UnicodeCollator();
    UnicodeCollator(const UnicodeCollator&) = delete;
    UnicodeCollator& operator=(const UnicodeCollator&) = delete;
    virtual ~UnicodeCollator();

    // The sign of a's order against b; 0 when they are equal or cannot be compared.
    virtual std::int32_t Compare(const QString& a, const QString& b);
    // Appends the text's collation key to the values: keys compared value by value, a key that
    // begins the other first, order as Compare orders their texts. False, with nothing
    // appended, when no key can be made; Compare is then the way.
    bool AppendKey(const QString& text, std::vector<std::uint32_t>& values);

    // "" is the default locale. Setting it always drops the collator made so far.
    QString Locale() const { return LocaleString; }
    void SetLocale(const QString& locale);

    // Each option is one bit; setting one to a new value drops the collator made so far.
    bool ComposeInsensitive() const { return Option(kComposeInsensitive); }
    void SetComposeInsensitive(bool value) { SetOption(kComposeInsensitive, value); }
    bool WidthInsensitive() const { return Option(kWidthInsensitive); }
    void SetWidthInsensitive(bool value) { SetOption(kWidthInsensitive, value); }
    bool CaseInsensitive() const { return Option(kCaseInsensitive); }
    void SetCaseInsensitive(bool value) { SetOption(kCaseInsensitive, value); }
    bool DiacritInsensitive() const { return Option(kDiacritInsensitive); }
    void SetDiacritInsensitive(bool value) { SetOption(kDiacritInsensitive, value); }
    bool PunctuationSignificant() const { return Option(kPunctuationSignificant); }
    void SetPunctuationSignificant(bool value) { SetOption(kPunctuationSignificant, value); }
    bool DigitsOverride() const { return Option(kDigitsOverride); }
    void SetDigitsOverride(bool value) { SetOption(kDigitsOverride, value); }
    bool DigitsAsNumber() const { return Option(kDigitsAsNumber); }
    void SetDigitsAsNumber(bool value) { SetOption(kDigitsAsNumber, value); }

    // The option bits and the current collator reference (0: none yet), for tests.
    std::int32_t OptionBits() const { return Options; }
    std::int32_t CollatorRef() const { return Collator; }

    static constexpr auto kComposeInsensitive = static_cast<std::int32_t>(kUnicodeComposeInsensitive);
    static constexpr auto kWidthInsensitive = static_cast<std::int32_t>(kUnicodeWidthInsensitive);
    static constexpr auto kCaseInsensitive = static_cast<std::int32_t>(kUnicodeCaseInsensitive);
    static constexpr auto kDiacritInsensitive = static_cast<std::int32_t>(kUnicodeDiacritInsensitive);
    static constexpr auto kPunctuationSignificant = static_cast<std::int32_t>(kUnicodePunctuationSignificant);
    static constexpr auto kDigitsOverride = static_cast<std::int32_t>(kUnicodeDigitsOverride);
    static constexpr auto kDigitsAsNumber = static_cast<std::int32_t>(kUnicodeDigitsAsNumber);

private:
    struct Functions;

    bool Option(std::int32_t mask) const { return (Options & mask) == mask; }
    void SetOption(std::int32_t mask, bool value);
    const Functions& CarbonFunctions();
    std::int32_t CreateCollator(std::int32_t locale, std::int32_t options);
    void DisposeCollator(std::int32_t collator);
    std::int32_t GetLocaleRef(const QString& localeString);

    std::int32_t Collator = 0;
    QString LocaleString;
    std::int32_t Options = 0;
    // Looked up by name once, at the first comparison.
    std::unique_ptr<Functions> functions_;
};

// The shared collator, empty until the first comparison; it lives until the program ends.
extern std::unique_ptr<UnicodeCollator> uc;

// The sign of a's order against b by the shared collator; 0 when equal or not comparable.
std::int32_t CompareString(const QString& a, const QString& b);
std::int32_t Compare(const QString& a, const QString& b);

// Sorts the items in place by name; items with equal names keep their order.
void SortFolderItemByName(std::vector<FolderItem>& items);
// The folder's items 1 to its count, the count read once, sorted by name.
std::vector<FolderItem> FolderItemsByName(const FolderItem& folder);

// The collation keys of texts numbered from 0 by the shared collator, each made once, when its
// text is first compared: a sort compares every text many times.
class SortKeyTable {
public:
    explicit SortKeyTable(std::vector<QString> texts);

    std::size_t Count() const { return texts_.size(); }
    // The same answer as CompareString of the two texts.
    std::int32_t Compare(std::size_t first, std::size_t second);

private:
    struct Entry {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        enum class State : std::uint8_t { NotMade, Made, None } state = State::NotMade;
    };
    const Entry& KeyOf(std::size_t index);

    std::vector<QString> texts_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> values_;
};

} // namespace UniucodeCompare
