#pragma once

#include <cstdint>

// The Unicode utilities, as the program finds them by name at run time. References are small
// positive handles into tables the library keeps, so that they fit 32-bit fields; 0 is none.
// Every function answers a status: 0 on success, one of the codes below otherwise.
extern "C" {

// Fills localeRef with a reference to the named locale (an ICU id such as "ja_JP" or a
// language tag such as "ja-JP"); kUnicodeUnknownLocale for a name that names no known language.
std::int32_t LocaleRefFromLocaleString(const char* localeName, std::int32_t* localeRef);

// Fills collatorRef with a collator for the locale (0: the default locale) and option bits;
// kUnicodeBadArgument without an address to fill, kUnicodeNoCollator when none can be made.
std::int32_t UCCreateCollator(std::int32_t localeRef, std::uint32_t operationVariant, std::uint32_t options,
                              std::int32_t* collatorRef);

// Fills order with the sign of the first text's order against the second, and equivalent (when
// given) with whether they are equal; kUnicodeBadArgument for an unknown collator.
std::int32_t UCCompareText(std::int32_t collatorRef, const char16_t* text1, std::uint32_t length1,
                           const char16_t* text2, std::uint32_t length2, bool* equivalent, std::int32_t* order);

// Fills key with the text's collation key, at most maxKeyLength 32-bit values, and keyLength
// with the key's length; kUnicodeBufferTooSmall, with keyLength the length needed, when the
// key is longer; kUnicodeBadArgument for an unknown collator. Two keys compared value by value,
// a key that begins the other first, order as UCCompareText orders their texts.
std::int32_t UCGetCollationKey(std::int32_t collatorRef, const char16_t* text, std::uint32_t length,
                               std::uint32_t maxKeyLength, std::uint32_t* keyLength, std::uint32_t* key);

// Releases the collator and sets the reference to 0; kUnicodeBadArgument for an unknown one.
std::int32_t UCDisposeCollator(std::int32_t* collatorRef);

} // extern "C"

inline constexpr std::int32_t kUnicodeBadArgument = -50;
inline constexpr std::int32_t kUnicodeUnknownLocale = -25351;
inline constexpr std::int32_t kUnicodeNoCollator = -25352;
inline constexpr std::int32_t kUnicodeBufferTooSmall = -25340;

// The option bits that UCCreateCollator reads; other bits are passed over.
inline constexpr std::uint32_t kUnicodeComposeInsensitive = 0x2;
inline constexpr std::uint32_t kUnicodeWidthInsensitive = 0x4;
inline constexpr std::uint32_t kUnicodeCaseInsensitive = 0x8;
inline constexpr std::uint32_t kUnicodeDiacritInsensitive = 0x10;
inline constexpr std::uint32_t kUnicodePunctuationSignificant = 0x8000;
// Published with the others; numeric collation already covers what it asks for.
inline constexpr std::uint32_t kUnicodeDigitsOverride = 0x10000;
inline constexpr std::uint32_t kUnicodeDigitsAsNumber = 0x20000;
