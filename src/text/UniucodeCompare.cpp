/*
 * Compares texts and sorts folder items by name with Carbon's Unicode collation functions, looked
 * up at run time. One shared collator serves comparisons and sorting; its native handle is created
 * at first need and dropped when the locale or an option changes. A sort makes one key per name
 * and compares keys, with direct comparison where a key could not be made. When collation is
 * unavailable texts count as equal, so a sort keeps the order it was given.
 */
#include "UniucodeCompare.h"

#include "System.h"
#include "UnicodeUtilities.h"

#include <algorithm>

namespace UniucodeCompare {

std::unique_ptr<UnicodeCollator> uc;

namespace {
QString Carbon() { return QStringLiteral("Carbon.framework"); }
} // namespace

// The types come from the declarations through decltype, which does not evaluate its operand, so
// naming a function here does not call it or link to it. A pointer stays null while its lookup
// fails, so callers test the one they need.
struct UnicodeCollator::Functions {
    decltype(&LocaleRefFromLocaleString) localeRefFromLocaleString = nullptr;
    decltype(&UCCreateCollator) createCollator = nullptr;
    decltype(&UCCompareText) compareText = nullptr;
    decltype(&UCDisposeCollator) disposeCollator = nullptr;
    decltype(&UCGetCollationKey) getCollationKey = nullptr;
};

UnicodeCollator::UnicodeCollator()
{
    SetComposeInsensitive(true);
    SetWidthInsensitive(true);
}

UnicodeCollator::~UnicodeCollator() { DisposeCollator(Collator); }

namespace {
// A function found once is kept; one not found is looked for again at its next use.
template <class Function>
void LookUpOnce(Function& function, const QString& name)
{
    if (!function)
        function = System::LookUpFunction<Function>(name, Carbon());
}
} // namespace

// The table is allocated once per collator, so the returned reference stays valid across later
// calls, which may fill in pointers still null.
const UnicodeCollator::Functions& UnicodeCollator::CarbonFunctions()
{
    if (!functions_)
        functions_ = std::make_unique<Functions>();
    LookUpOnce(functions_->localeRefFromLocaleString, QStringLiteral("LocaleRefFromLocaleString"));
    LookUpOnce(functions_->createCollator, QStringLiteral("UCCreateCollator"));
    LookUpOnce(functions_->compareText, QStringLiteral("UCCompareText"));
    LookUpOnce(functions_->disposeCollator, QStringLiteral("UCDisposeCollator"));
    LookUpOnce(functions_->getCollationKey, QStringLiteral("UCGetCollationKey"));
    return *functions_;
}

// Appends the text's key behind what the vector already holds, so that many keys share one vector.
// On false the vector has its earlier length again.
bool UnicodeCollator::AppendKey(const QString& text, std::vector<std::uint32_t>& values)
{
    const Functions& carbon = CarbonFunctions();
    // Keys stand in for comparisons, and there are none without the comparison.
    if (!carbon.compareText || !carbon.getCollationKey)
        return false;
    if (Collator == 0)
        Collator = CreateCollator(GetLocaleRef(LocaleString), Options);
    if (Collator == 0)
        return false;
    const std::size_t start = values.size();
    // The length goes with the units: no closing zero is needed, so none is made.
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const auto length = static_cast<std::uint32_t>(text.size());
    // Most names' keys fit in the first try.
    std::uint32_t room = 16 + length;
    // The second try uses the size the first one reported. A name of 10 units first gets room for
    // 26 values; if 40 are needed, the next try offers 40. The data pointer is taken anew each
    // time because resizing may move the storage.
    for (int attempt = 0; attempt < 2; ++attempt) {
        values.resize(start + room);
        std::uint32_t needed = 0;
        const std::int32_t status =
            carbon.getCollationKey(Collator, units, length, room, &needed, values.data() + start);
        if (status == 0) {
            // Cuts off the unused room so that the next key starts directly behind this one: from
            // 100 with 12 values used, the size becomes 112.
            values.resize(start + needed);
            return true;
        }
        if (status != kUnicodeBufferTooSmall)
            break;
        room = needed;
    }
    values.resize(start);
    return false;
}

std::int32_t UnicodeCollator::Compare(const QString& a, const QString& b)
{
    const Functions& carbon = CarbonFunctions();
    // Zero also means equal, so a caller cannot tell a failed comparison from a match.
    if (!carbon.compareText)
        return 0;
    if (Collator == 0)
        Collator = CreateCollator(GetLocaleRef(LocaleString), Options);
    if (Collator == 0)
        return 0;
    // Lengths in UTF-16 units, so that a character above U+FFFF is compared whole.
    std::int32_t order = 0;
    const std::int32_t status = carbon.compareText(
        Collator, reinterpret_cast<const char16_t*>(a.utf16()), static_cast<std::uint32_t>(a.size()),
        reinterpret_cast<const char16_t*>(b.utf16()), static_cast<std::uint32_t>(b.size()), nullptr, &order);
    return status == 0 ? order : 0;
}

void UnicodeCollator::SetLocale(const QString& locale)
{
    LocaleString = locale;
    DisposeCollator(Collator);
    Collator = 0;
}

void UnicodeCollator::SetOption(std::int32_t mask, bool value)
{
    if (Option(mask) == value)
        return;
    // Only a differing flag gets this far, so the exclusive-or sets or clears it as asked: options
    // 6 with mask 2 become 4. An unchanged flag keeps the existing handle.
    Options ^= mask;
    DisposeCollator(Collator);
    Collator = 0;
}

// Failure gives 0, the same value that marks a handle not yet created, so the next use tries
// again.
std::int32_t UnicodeCollator::CreateCollator(std::int32_t locale, std::int32_t options)
{
    const Functions& carbon = CarbonFunctions();
    if (!carbon.createCollator)
        return 0;
    std::int32_t collator = 0;
    const std::int32_t status = carbon.createCollator(locale, 0, static_cast<std::uint32_t>(options), &collator);
    return status == 0 ? collator : 0;
}

// The handle is passed by value, so callers that go on using the object must zero their own copy.
void UnicodeCollator::DisposeCollator(std::int32_t collator)
{
    if (collator == 0)
        return;
    const Functions& carbon = CarbonFunctions();
    if (!carbon.disposeCollator)
        return;
    (void)carbon.disposeCollator(&collator);
}

std::int32_t UnicodeCollator::GetLocaleRef(const QString& localeString)
{
    if (localeString.isEmpty())
        return 0;
    const Functions& carbon = CarbonFunctions();
    if (!carbon.localeRefFromLocaleString)
        return 0;
    std::int32_t locale = 0;
    const std::int32_t status = carbon.localeRefFromLocaleString(localeString.toUtf8().constData(), &locale);
    return status == 0 ? locale : 0;
}

namespace {
UnicodeCollator& SharedCollator()
{
    // The options are set before the first comparison, since changing one later would discard the
    // native handle.
    if (!uc) {
        uc = std::make_unique<UnicodeCollator>();
        uc->SetDigitsOverride(true);
        uc->SetDigitsAsNumber(true);
        uc->SetPunctuationSignificant(true);
    }
    return *uc;
}
} // namespace

std::int32_t CompareString(const QString& a, const QString& b) { return SharedCollator().Compare(a, b); }

std::int32_t Compare(const QString& a, const QString& b) { return CompareString(a, b); }

void SortFolderItemByName(std::vector<FolderItem>& items)
{
    std::vector<QString> names;
    names.reserve(items.size());
    for (const FolderItem& item : items)
        names.push_back(item.Name());
    // Positions are sorted instead of items, because the key table is addressed by original index.
    // Names b, a, c give the order 1, 0, 2, and each item is then moved just once.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Exchanging neighbours that sort strictly out of order until none is left gives the one
    // stable order by name; a stable merge sort that asks whether the earlier item sorts
    // strictly after the later one gives the same order in n log n comparisons.
    SortKeyTable keys(std::move(names));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys.Compare(b, a) > 0; });
    std::vector<FolderItem> sorted;
    sorted.reserve(items.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

std::vector<FolderItem> FolderItemsByName(const FolderItem& folder)
{
    const int count = folder.Count();
    std::vector<FolderItem> items;
    // A negative count is raised to 0, as the cast would otherwise turn it into a huge size.
    items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) {
        // Items are numbered from 1; one that cannot be obtained is left out.
        if (auto item = folder.Item(i))
            items.push_back(std::move(*item));
    }
    SortFolderItemByName(items);
    return items;
}

SortKeyTable::SortKeyTable(std::vector<QString> texts) : texts_(std::move(texts)), entries_(texts_.size()) {}

// Makes a key at first request and remembers failure as well as success. Kept keys are not remade,
// so the shared collator's settings must stay the same during the table's use.
const SortKeyTable::Entry& SortKeyTable::KeyOf(std::size_t index)
{
    Entry& entry = entries_[index];
    if (entry.state != Entry::State::NotMade)
        return entry;
    const std::size_t start = values_.size();
    // Start and length are stored in 32 bits, so a key ending beyond that limit is removed again
    // and its text marked as having none.
    if (start <= UINT32_MAX && SharedCollator().AppendKey(texts_[index], values_) && values_.size() <= UINT32_MAX) {
        entry = Entry{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(values_.size() - start),
                      Entry::State::Made};
    } else {
        values_.resize(start);
        entry.state = Entry::State::None;
    }
    return entry;
}

std::int32_t SortKeyTable::Compare(std::size_t first, std::size_t second)
{
    const Entry& a = KeyOf(first);
    const Entry& b = KeyOf(second);
    if (a.state != Entry::State::Made || b.state != Entry::State::Made)
        return CompareString(texts_[first], texts_[second]);
    // These pointers are taken only after both keys exist, because making a key can move the
    // values. The entry references survive that, as the entries are not resized.
    const auto* aValues = values_.data() + a.start;
    const auto* bValues = values_.data() + b.start;
    const std::uint32_t common = std::min(a.length, b.length);
    for (std::uint32_t i = 0; i < common; ++i) {
        if (aValues[i] != bValues[i])
            return aValues[i] < bValues[i] ? -1 : 1;
    }
    // With an equal common part the shorter key sorts first: 5 7 comes before 5 7 2, while 5 9
    // comes after it.
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
}

} // namespace UniucodeCompare
