#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Property lists, XML or binary, parsed by libplist within bounds: every reader of one, the
// kit's property-list objects and the framework's short version alike, goes through here.
namespace PropertyList {

// Containers nested deeper are not read, as the settings reader refuses its documents beyond
// the same depth: the parser and the conversions after it recurse.
inline constexpr int MaximumDepth = 512;

// libplist's plist_t, freed with its owner.
struct NodeDeleter {
    void operator()(void* node) const;
};
using Root = std::unique_ptr<void, NodeDeleter>;

// What a NUL in a string or key of a binary list does. Other programs' lists are read around
// it; a list that is written back, as the settings are, is refused rather than saved changed.
enum class WithNul { ReadAround, Refuse };

// The property list in the bytes; null when they are empty, no property list, or one that the
// parser could not read within bounds, or a binary one with a NUL in a string or key that is
// to be refused. Read around, a key that holds a NUL holds U+FFFD in its place, so that no
// look-up finds it.
Root Parse(const QByteArray& bytes, WithNul withNul = WithNul::ReadAround);

// Each entry of a dictionary node in turn, its key as libplist hands it out (UTF-8 that Parse
// left no NUL in) and its value node, until visit answers False. False then, or when a key
// cannot be read; True when every entry was visited.
bool ForEachEntry(void* dictionary, const std::function<bool(const char* key, void* value)>& visit);

// The text of a string node; nothing for any other node, or for a string that holds a NUL.
std::optional<QString> StringValue(void* node);
// The text of the string under the key of the root dictionary, the key compared exactly; ""
// when the root is no dictionary or the value no string it can read.
QString StringUnder(const Root& root, const QString& key);

} // namespace PropertyList
