#pragma once

#include "SortKeys.h"

#include <unicode/ucol.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorHandle = std::unique_ptr<UCollator, CollatorCloser>;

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

    // A collator that folds widths compares texts with their width forms folded (WidthForms.h).
    std::int32_t AddCollator(CollatorHandle collator, bool foldsWidths);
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
    std::vector<Entry> collators_; // a released slot stays empty until reused
};
