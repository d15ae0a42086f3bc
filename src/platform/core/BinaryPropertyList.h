#pragma once

#include "Dictionary.h"

#include <QByteArray>

#include <optional>

// The dictionary at the root of a binary property list, read as the settings reader reads its
// XML: integers as 32-bit integers (held to that range), reals, dates, strings, data, Booleans,
// and dictionaries and arrays as Dictionaries and Collections, nested within the same depth.
// Nothing when the bytes are no binary property list within bounds, its root is no dictionary,
// or it holds what that reader could not give back: a string or key with a NUL in it, text that
// is not UTF-8, or a kind of value that XML has no element for.
std::optional<DictionaryRef> BinaryPropertyListDictionary(const QByteArray& bytes);
