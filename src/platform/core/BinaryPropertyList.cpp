#include "BinaryPropertyList.h"

#include "Collection.h"
#include "Date.h"
#include "MemoryBlock.h"
#include "NumberText.h"
#include "PropertyList.h"

#include <QStringDecoder>

#include <plist/plist.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Seconds from 1970 to 2001, where a property list's dates count from.
constexpr double PropertyListEpoch = 978307200.0;

std::optional<QString> Utf8Text(const char* text, std::size_t length)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = decoder(QByteArrayView(text, static_cast<qsizetype>(length)));
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

std::optional<Variant> ValueOf(plist_t node);

std::optional<Variant> DictionaryOf(plist_t node)
{
    auto dictionary = std::make_shared<Dictionary>();
    const bool whole = PropertyList::ForEachEntry(node, [&dictionary](const char* key, void* item) {
        const std::optional<QString> keyText = Utf8Text(key, std::strlen(key));
        const std::optional<Variant> value = ValueOf(item);
        if (!keyText || !value)
            return false;
        dictionary->SetValue(*keyText, *value);
        return true;
    });
    return whole ? std::optional<Variant>(Variant(dictionary)) : std::nullopt;
}

std::optional<Variant> ValueOf(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Variant(flag != 0);
    }
    case PLIST_UINT: {
        // Signed in the list's eight bytes; the XML reader holds an integer to 32 bits so.
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return Variant(ToInt32(static_cast<double>(static_cast<std::int64_t>(value))));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return Variant(value);
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return Variant(Date(PropertyListEpoch + seconds + microseconds / 1e6));
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        if (!text || std::memchr(text, 0, length))
            return std::nullopt;
        const std::optional<QString> decoded = Utf8Text(text, length);
        return decoded ? std::optional<Variant>(*decoded) : std::nullopt;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Variant(std::make_shared<MemoryBlock>(QByteArray(bytes, static_cast<qsizetype>(length))));
    }
    case PLIST_ARRAY: {
        auto collection = std::make_shared<Collection>();
        const std::uint32_t count = plist_array_get_size(node);
        for (std::uint32_t index = 0; index < count; ++index) {
            const std::optional<Variant> item = ValueOf(plist_array_get_item(node, index));
            if (!item)
                return std::nullopt;
            collection->Add(*item);
        }
        return Variant(collection);
    }
    case PLIST_DICT:
        return DictionaryOf(node);
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<DictionaryRef> BinaryPropertyListDictionary(const QByteArray& bytes)
{
    // The parser bounds the nesting, so the walk below recurses no deeper than that. A NUL
    // would reach libplist's asserting key getter, or cut a string short.
    if (!bytes.startsWith("bplist00"))
        return std::nullopt;
    const PropertyList::Root root = PropertyList::Parse(bytes, PropertyList::WithNul::Refuse);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return std::nullopt;
    const std::optional<Variant> value = ValueOf(root.get());
    if (!value)
        return std::nullopt;
    return value->As<Dictionary>();
}
