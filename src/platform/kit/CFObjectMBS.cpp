#include "CFObjectMBS.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Property lists nested deeper are not read, as the settings reader refuses its documents
// beyond the same depth: the parser and the conversion below both recurse.
constexpr int MaximumDepth = 512;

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
// billions), or references it cannot follow. Walks the objects without recursion.
bool BinaryBeyondBounds(const QByteArray& data)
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

    // Where the references of a container start and how many are left to follow.
    struct Container {
        std::size_t next;
        std::uint64_t left;
    };
    std::vector<Container> open;
    std::uint64_t reached = 0;
    // Enters the object; False when it is out of bounds.
    const auto enter = [&](std::uint64_t object) {
        if (object >= objectCount || ++reached > size || open.size() >= static_cast<std::size_t>(MaximumDepth))
            return false;
        const std::uint64_t offset = BigEndian(bytes + offsetTable + object * offsetSize, offsetSize);
        if (offset < headerSize || offset >= offsetTable)
            return false;
        const unsigned int type = bytes[offset] >> 4;
        // Arrays, ordered sets, sets and dictionaries hold references.
        if (type < 0xA || type > 0xD)
            return true;
        std::uint64_t count = bytes[offset] & 0xF;
        std::size_t references = offset + 1;
        if (count == 0xF) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (references + 1 >= offsetTable || bytes[references] >> 4 != 0x1 || (bytes[references] & 0xF) > 3)
                return false;
            const unsigned int countSize = 1u << (bytes[references] & 0xF);
            if (references + 1 + countSize > offsetTable)
                return false;
            count = BigEndian(bytes + references + 1, countSize);
            references += 1 + countSize;
        }
        const std::uint64_t perEntry = type == 0xD ? 2 : 1;  // a dictionary's keys, then its values
        if (count > (offsetTable - references) / referenceSize / perEntry)
            return false;
        count *= perEntry;
        open.push_back({references, count});
        return true;
    };
    if (!enter(topObject))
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
        if (!enter(object))
            return true;
    }
    return false;
}

// Input that the parser could not read within bounds.
bool BeyondBounds(const QByteArray& data)
{
    if (data.startsWith("bplist00"))
        return BinaryBeyondBounds(data);
    return XmlNestedTooDeep(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
using PlistText = std::unique_ptr<char, FreeDeleter>;
using DictionaryIterator = std::unique_ptr<void, FreeDeleter>;

CFObjectRef Converted(plist_t node, int depth);

QString StringOf(plist_t node)
{
    char* raw = nullptr;
    plist_get_string_val(node, &raw);
    const PlistText text(raw);
    return text ? QString::fromUtf8(text.get()) : QString();
}

CFObjectRef ArrayOf(plist_t node, int depth)
{
    std::vector<CFObjectRef> items;
    const std::uint32_t count = plist_array_get_size(node);
    for (std::uint32_t index = 0; index < count; ++index)
        items.push_back(Converted(plist_array_get_item(node, index), depth + 1));
    return std::make_shared<CFArrayMBS>(std::move(items));
}

CFObjectRef DictionaryOf(plist_t node, int depth)
{
    std::map<QString, CFObjectRef> entries;
    plist_dict_iter rawIterator = nullptr;
    plist_dict_new_iter(node, &rawIterator);
    const DictionaryIterator iterator(rawIterator);
    if (!iterator)
        return std::make_shared<CFDictionaryMBS>(std::move(entries));
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator.get(), &rawKey, &value);
        const PlistText key(rawKey);
        if (!key)
            break;
        entries.emplace(QString::fromUtf8(key.get()), Converted(value, depth + 1));
    }
    return std::make_shared<CFDictionaryMBS>(std::move(entries));
}

// The depth is a backstop: the input was checked before it was parsed.
CFObjectRef Converted(plist_t node, int depth)
{
    if (!node || depth > MaximumDepth)
        return nullptr;
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        return std::make_shared<CFStringMBS>(StringOf(node));
    case PLIST_ARRAY:
        return ArrayOf(node, depth);
    case PLIST_DICT:
        return DictionaryOf(node, depth);
    default:
        return std::make_shared<CFObjectMBS>();
    }
}

} // namespace

CFObjectRef CFArrayMBS::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

CFObjectRef CFDictionaryMBS::Value(const CFStringMBS& key) const
{
    const auto found = entries_.find(key.Str());
    return found == entries_.end() ? nullptr : found->second;
}

std::shared_ptr<const CFStringMBS> NewCFStringMBS(const QString& text)
{
    return std::make_shared<CFStringMBS>(text);
}

std::shared_ptr<const CFBinaryDataMBS> NewCFBinaryDataMBSStr(const QByteArray& bytes)
{
    return std::make_shared<CFBinaryDataMBS>(bytes);
}

CFObjectRef NewCFObjectMBSFromXML(const std::shared_ptr<const CFBinaryDataMBS>& data)
{
    if (!data || data->Bytes().isEmpty()
        || data->Bytes().size() > std::numeric_limits<std::uint32_t>::max() || BeyondBounds(data->Bytes()))
        return nullptr;
    plist_t raw = nullptr;
    plist_from_memory(data->Bytes().constData(), static_cast<std::uint32_t>(data->Bytes().size()), &raw);
    const PlistHandle root(raw);
    return Converted(root.get(), 1);
}
