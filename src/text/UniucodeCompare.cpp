#include "UniucodeCompare.h"

#include "System.h"
#include "UnicodeUtilities.h"

#include <algorithm>

namespace UniucodeCompare {

std::unique_ptr<UnicodeCollator> uc;

namespace {
QString Carbon() { return QStringLiteral("Carbon.framework"); }
} // namespace

struct UnicodeCollator::Functions {
    decltype(&LocaleRefFromLocaleString) localeRefFromLocaleString = nullptr;
    decltype(&UCCreateCollator) createCollator = nullptr;
    decltype(&UCCompareText) compareText = nullptr;
    decltype(&UCDisposeCollator) disposeCollator = nullptr;
};

UnicodeCollator::UnicodeCollator()
{
    SetComposeInsensitive(true);
    SetWidthInsensitive(true);
}

UnicodeCollator::~UnicodeCollator()
{
    DisposeCollator(Collator);
}

namespace {
// A function found once is kept; one not found is looked for again at its next use.
template <class Function>
void LookUpOnce(Function& function, const QString& name)
{
    if (!function)
        function = System::LookUpFunction<Function>(name, Carbon());
}
} // namespace

const UnicodeCollator::Functions& UnicodeCollator::CarbonFunctions()
{
    if (!functions_)
        functions_ = std::make_unique<Functions>();
    LookUpOnce(functions_->localeRefFromLocaleString, QStringLiteral("LocaleRefFromLocaleString"));
    LookUpOnce(functions_->createCollator, QStringLiteral("UCCreateCollator"));
    LookUpOnce(functions_->compareText, QStringLiteral("UCCompareText"));
    LookUpOnce(functions_->disposeCollator, QStringLiteral("UCDisposeCollator"));
    return *functions_;
}

std::int32_t UnicodeCollator::Compare(const QString& a, const QString& b)
{
    const Functions& carbon = CarbonFunctions();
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
        reinterpret_cast<const char16_t*>(b.utf16()), static_cast<std::uint32_t>(b.size()), nullptr,
        &order);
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
    Options ^= mask;
    DisposeCollator(Collator);
    Collator = 0;
}

std::int32_t UnicodeCollator::CreateCollator(std::int32_t locale, std::int32_t options)
{
    const Functions& carbon = CarbonFunctions();
    if (!carbon.createCollator)
        return 0;
    std::int32_t collator = 0;
    const std::int32_t status =
        carbon.createCollator(locale, 0, static_cast<std::uint32_t>(options), &collator);
    return status == 0 ? collator : 0;
}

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
    const std::int32_t status =
        carbon.localeRefFromLocaleString(localeString.toUtf8().constData(), &locale);
    return status == 0 ? locale : 0;
}

std::int32_t CompareString(const QString& a, const QString& b)
{
    if (!uc) {
        uc = std::make_unique<UnicodeCollator>();
        uc->SetDigitsOverride(true);
        uc->SetDigitsAsNumber(true);
        uc->SetPunctuationSignificant(true);
    }
    return uc->Compare(a, b);
}

std::int32_t Compare(const QString& a, const QString& b)
{
    return CompareString(a, b);
}

void SortFolderItemByName(std::vector<FolderItem>& items)
{
    // Exchanging neighbours that sort strictly out of order until none is left gives the one
    // stable order by name; a stable merge sort that asks whether the earlier item sorts
    // strictly after the later one gives the same order in n log n comparisons.
    std::stable_sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) {
        return Compare(b.Name(), a.Name()) > 0;
    });
}

} // namespace UniucodeCompare
