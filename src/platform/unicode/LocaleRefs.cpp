/*
 * Turns a locale name into a reference in the shared table. The name is first brought to ICU's id
 * form and checked, which needs no lock; only adding the id to the table is done under it. The
 * caller's reference is written on success alone.
 */
#include "CollatorTable.h"
#include "UnicodeUtilities.h"

#include <unicode/uloc.h>

#include <cstring>
#include <optional>

namespace {

// ICU makes an id of almost any text, so a name is taken only when it is well formed and
// names a language that ICU knows.
std::optional<std::string> LocaleIdFromName(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length == 0 || length >= ULOC_FULLNAME_CAPACITY)
        return std::nullopt;
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // Hyphens without an underscore mark a language tag, so "ja-JP" is parsed as one, while
    // "ja_JP" and plain "ja" are canonicalized as ids.
    if (std::strchr(name, '-') && !std::strchr(name, '_')) {
        int32_t parsed = 0;
        uloc_forLanguageTag(name, id, sizeof id, &parsed, &status);
        // ICU stops at the first malformed subtag without reporting failure, so the parsed length
        // must cover the whole name.
        if (U_FAILURE(status) || static_cast<std::size_t>(parsed) != length)
            return std::nullopt;
    } else {
        uloc_canonicalize(name, id, sizeof id, &status);
        // This warning does not count as a failure, yet the id is read as a terminated string
        // below.
        if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
            return std::nullopt;
    }

    char tag[ULOC_FULLNAME_CAPACITY] = {};
    status = U_ZERO_ERROR;
    // Only the status matters here: the strict conversion fails on an id with malformed fields.
    uloc_toLanguageTag(id, tag, sizeof tag, /*strict=*/true, &status);
    if (U_FAILURE(status))
        return std::nullopt;

    char language[ULOC_LANG_CAPACITY] = {};
    status = U_ZERO_ERROR;
    uloc_getLanguage(id, language, sizeof language, &status);
    if (U_FAILURE(status) || language[0] == '\0')
        return std::nullopt;
    for (const char* const* known = uloc_getISOLanguages(); *known; ++known) {
        if (std::strcmp(*known, language) == 0)
            return std::string(id);
    }
    return std::nullopt;
}

} // namespace

extern "C" std::int32_t LocaleRefFromLocaleString(const char* localeName, std::int32_t* localeRef)
{
    if (!localeName || !localeRef)
        return kUnicodeBadArgument;
    const auto id = LocaleIdFromName(localeName);
    if (!id)
        return kUnicodeUnknownLocale;
    auto& table = CollatorTable::Shared();
    const std::lock_guard guard(table.Lock());
    const std::int32_t ref = table.AddLocale(*id);
    if (ref == 0)
        return kUnicodeUnknownLocale;
    *localeRef = ref;
    return 0;
}
