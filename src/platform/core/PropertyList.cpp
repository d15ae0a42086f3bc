#include "PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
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
        const std::uint64_t perEntry = type == 0xD ? 2 : 1; // a dictionary's keys, then its values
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

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

void PropertyList::NodeDeleter::operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }

PropertyList::Root PropertyList::Parse(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<std::uint32_t>::max() || BeyondBounds(bytes))
        return nullptr;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), &root);
    return Root(root);
}

QString PropertyList::StringValue(void* node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return {};
    char* raw = nullptr;
    plist_get_string_val(node, &raw);
    const std::unique_ptr<char, FreeDeleter> text(raw);
    return text ? QString::fromUtf8(text.get()) : QString();
}

QString PropertyList::StringUnder(const Root& root, const QString& key)
{
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {};
    return StringValue(plist_dict_get_item(root.get(), key.toUtf8().constData()));
}
