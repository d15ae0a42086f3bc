#include "CFObjectMBS.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace {

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
using PlistText = std::unique_ptr<char, FreeDeleter>;
using DictionaryIterator = std::unique_ptr<void, FreeDeleter>;

CFObjectRef Converted(plist_t node);

QString StringOf(plist_t node)
{
    char* raw = nullptr;
    plist_get_string_val(node, &raw);
    const PlistText text(raw);
    return text ? QString::fromUtf8(text.get()) : QString();
}

CFObjectRef ArrayOf(plist_t node)
{
    std::vector<CFObjectRef> items;
    const std::uint32_t count = plist_array_get_size(node);
    for (std::uint32_t index = 0; index < count; ++index)
        items.push_back(Converted(plist_array_get_item(node, index)));
    return std::make_shared<CFArrayMBS>(std::move(items));
}

CFObjectRef DictionaryOf(plist_t node)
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
        entries.emplace(QString::fromUtf8(key.get()), Converted(value));
    }
    return std::make_shared<CFDictionaryMBS>(std::move(entries));
}

CFObjectRef Converted(plist_t node)
{
    if (!node)
        return nullptr;
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        return std::make_shared<CFStringMBS>(StringOf(node));
    case PLIST_ARRAY:
        return ArrayOf(node);
    case PLIST_DICT:
        return DictionaryOf(node);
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
        || data->Bytes().size() > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    plist_t raw = nullptr;
    plist_from_memory(data->Bytes().constData(), static_cast<std::uint32_t>(data->Bytes().size()), &raw);
    const PlistHandle root(raw);
    return Converted(root.get());
}
