#include "PropertyList.h"

#include "CHandle.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using PropertyList::MaximumDepth;

// Element levels of XML text deeper than MaximumDepth, counted over the markup without
// building anything. Comments, CDATA sections, processing instructions and declarations
// hold no elements; a declaration ends at its first ">", so the markup declarations of an
// internal DTD subset are skipped one by one.
bool XmlNestedTooDeep(std::string_view text)
{
    int depth = 0;
    std::size_t at = 0;
    const auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<?")) {
            skipPast("?>");
        } else if (rest.starts_with("<!")) {
            skipPast(">");
        } else if (rest.starts_with("</")) {
            --depth;
            skipPast(">");
        } else {
            // A start tag ends at the first ">" outside a quoted attribute value.
            std::size_t end = at + 1;
            for (char quote = 0; end < text.size(); ++end) {
                const char c = text[end];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (text[end - 1] != '/' && ++depth > MaximumDepth)
                return true;
            at = end;
        }
    }
    return false;
}

// Where a dictionary key of a binary list holds a NUL: a UTF-16 unit or an ASCII byte.
struct KeyNul {
    std::size_t at;
    bool utf16;
};

// The NULs in the strings of a binary list: where each key holds one, and whether any other
// string does.
struct StringNuls {
    std::vector<KeyNul> inKeys;
    bool inValues = false;
};

// A big-endian unsigned number of 1 to 8 bytes.
std::uint64_t BigEndian(const unsigned char* bytes, unsigned int size)
{
    std::uint64_t value = 0;
    for (unsigned int i = 0; i < size; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// A binary property list that the parser could not build within bounds: objects nested deeper
// than MaximumDepth, or more objects reached than the data has bytes (the parser builds a
// shared object once for each reference to it, so a few bytes could otherwise stand for
// billions), or references it cannot follow. Walks the objects without recursion, and notes
// where a string holds a NUL: libplist has no way to read a key with its length, and cuts an
// ASCII string short at it.
bool BinaryBeyondBounds(const QByteArray& data, StringNuls& nuls)
{
    constexpr std::size_t headerSize = 8;
    constexpr std::size_t trailerSize = 32;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<std::size_t>(data.size());
    if (size < headerSize + trailerSize)
        return true;
    const unsigned char* trailer = bytes + size - trailerSize;
    const unsigned int offsetSize = trailer[6];
    const unsigned int referenceSize = trailer[7];
    const std::uint64_t objectCount = BigEndian(trailer + 8, 8);
    const std::uint64_t topObject = BigEndian(trailer + 16, 8);
    const std::uint64_t offsetTable = BigEndian(trailer + 24, 8);
    const std::size_t objectsEnd = size - trailerSize;
    if (offsetSize < 1 || offsetSize > 8 || referenceSize < 1 || referenceSize > 8 || topObject >= objectCount
        || offsetTable < headerSize || offsetTable > objectsEnd
        || objectCount > (objectsEnd - offsetTable) / offsetSize)
        return true;

    // Where the references of a container start, how many are left to follow, and how many of
    // those are a dictionary's keys.
    struct Container {
        std::size_t next;
        std::uint64_t left;
        std::uint64_t keysLeft;
    };
    std::vector<Container> open;
    std::uint64_t reached = 0;
    // Enters the object; False when it is out of bounds.
    const auto enter = [&](std::uint64_t object, bool key) {
        if (object >= objectCount || ++reached > size || open.size() >= static_cast<std::size_t>(MaximumDepth))
            return false;
        const std::uint64_t offset = BigEndian(bytes + offsetTable + object * offsetSize, offsetSize);
        if (offset < headerSize || offset >= offsetTable)
            return false;
        const unsigned int type = bytes[offset] >> 4;
        // Arrays, ordered sets, sets and dictionaries hold references; ASCII and UTF-16 strings,
        // units of one and two bytes.
        const bool string = type == 0x5 || type == 0x6;
        if (!string && (type < 0xA || type > 0xD))
            return true;
        std::uint64_t count = bytes[offset] & 0xF;
        std::size_t references = offset + 1;
        if (count == 0xF) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes. A string that the
            // parser refuses is no concern here.
            if (references + 1 >= offsetTable || bytes[references] >> 4 != 0x1 || (bytes[references] & 0xF) > 3)
                return string;
            const unsigned int countSize = 1u << (bytes[references] & 0xF);
            if (references + 1 + countSize > offsetTable)
                return string;
            count = BigEndian(bytes + references + 1, countSize);
            references += 1 + countSize;
        }
        if (string) {
            const bool utf16 = type == 0x6;
            const std::size_t width = utf16 ? 2 : 1;
            const std::size_t end =
                references + std::min<std::uint64_t>(count, (offsetTable - references) / width) * width;
            for (std::size_t at = references; at < end; at += width) {
                if (!utf16) {
                    const void* nul = std::memchr(bytes + at, 0, end - at);
                    if (!nul)
                        break;
                    at = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes);
                }
                if (bytes[at] != 0 || bytes[at + width - 1] != 0)
                    continue;
                if (!key) {
                    nuls.inValues = true;
                    break;
                }
                nuls.inKeys.push_back({at, utf16});
            }
            return true;
        }
        const std::uint64_t perEntry = type == 0xD ? 2 : 1; // a dictionary's keys, then its values
        if (count > (offsetTable - references) / referenceSize / perEntry)
            return false;
        open.push_back({references, count * perEntry, type == 0xD ? count : 0});
        return true;
    };
    if (!enter(topObject, false))
        return true;
    while (!open.empty()) {
        Container& container = open.back();
        if (container.left == 0) {
            open.pop_back();
            continue;
        }
        const std::uint64_t object = BigEndian(bytes + container.next, referenceSize);
        container.next += referenceSize;
        --container.left;
        const bool key = container.keysLeft > 0;
        if (key)
            --container.keysLeft;
        if (!enter(object, key))
            return true;
    }
    return false;
}

// Input that the parser could not read within bounds.
bool BeyondBounds(const QByteArray& data, StringNuls& nuls)
{
    if (data.startsWith("bplist00"))
        return BinaryBeyondBounds(data, nuls);
    return XmlNestedTooDeep(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

} // namespace

void PropertyList::NodeDeleter::operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }

PropertyList::Root PropertyList::Parse(const QByteArray& bytes, WithNul withNul)
{
    StringNuls nuls;
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<std::uint32_t>::max() || BeyondBounds(bytes, nuls))
        return nullptr;
    if (withNul == WithNul::Refuse && (nuls.inValues || !nuls.inKeys.empty()))
        return nullptr;
    // libplist would abort on reading a UTF-16 key that holds a NUL, and would cut an ASCII one
    // short at it; each NUL reads as U+FFFD instead (0xFF is no UTF-8), which no key name that
    // is looked up holds.
    QByteArray readable = bytes;
    for (const KeyNul& nul : nuls.inKeys) {
        readable[static_cast<qsizetype>(nul.at)] = '\xFF';
        if (nul.utf16)
            readable[static_cast<qsizetype>(nul.at) + 1] = '\xFD';
    }
    plist_t root = nullptr;
    plist_from_memory(readable.constData(), static_cast<std::uint32_t>(readable.size()), &root);
    return Root(root);
}

bool PropertyList::ForEachEntry(void* dictionary, const std::function<bool(const char* key, void* value)>& visit)
{
    plist_dict_iter rawIterator = nullptr;
    plist_dict_new_iter(dictionary, &rawIterator);
    const CHandle<void> iterator(rawIterator);
    if (!iterator)
        return true;
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator.get(), &rawKey, &value);
        const CHandle<char> key(rawKey);
        if (!value)
            return true;
        if (!key || !visit(key.get(), value))
            return false;
    }
}

std::optional<QString> PropertyList::StringValue(void* node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text || std::memchr(text, 0, length))
        return std::nullopt;
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

QString PropertyList::StringUnder(const Root& root, const QString& key)
{
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {};
    return StringValue(plist_dict_get_item(root.get(), key.toUtf8().constData())).value_or(QString());
}
