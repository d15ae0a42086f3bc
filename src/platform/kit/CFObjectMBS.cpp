/*
 * Turns property-list bytes into a tree of shared, read-only objects. The parsed root goes to
 * Converted, which picks a class by node type and comes back to itself through ArrayOf and
 * DictionaryOf, one level deeper each time. The finished objects hold no plist node, so they do
 * not depend on the parsed root.
 */
#include "CFObjectMBS.h"

#include "PropertyList.h"

#include <plist/plist.h>

#include <vector>

namespace {

CFObjectRef Converted(plist_t node, int depth);

CFObjectRef ArrayOf(plist_t node, int depth)
{
    std::vector<CFObjectRef> items;
    const std::uint32_t count = plist_array_get_size(node);
    // An item that converts to null is still stored, so positions and Count() match the source
    // array.
    for (std::uint32_t index = 0; index < count; ++index)
        items.push_back(Converted(plist_array_get_item(node, index), depth + 1));
    return std::make_shared<CFArrayMBS>(std::move(items));
}

CFObjectRef DictionaryOf(plist_t node, int depth)
{
    std::map<QString, CFObjectRef> entries;
    // A key that cannot be read ends the entries there.
    (void)PropertyList::ForEachEntry(node, [&](const char* key, void* value) {
        // emplace keeps the first value if a key comes twice.
        entries.emplace(QString::fromUtf8(key), Converted(value, depth + 1));
        return true;
    });
    return std::make_shared<CFDictionaryMBS>(std::move(entries));
}

// The depth is a backstop: the input was checked before it was parsed.
CFObjectRef Converted(plist_t node, int depth)
{
    // The root has depth 1, so a node at MaximumDepth is still converted and its children become
    // null. The null test also covers a parse that gave no root.
    if (!node || depth > PropertyList::MaximumDepth)
        return nullptr;
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        if (auto text = PropertyList::StringValue(node))
            return std::make_shared<CFStringMBS>(std::move(*text));
        // An unreadable string becomes a plain object, so it still differs from a missing value,
        // which is null.
        return std::make_shared<CFObjectMBS>();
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
    // Tested while still signed: -1 cast to size_t would be a huge index.
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

CFObjectRef CFDictionaryMBS::Value(const CFStringMBS& key) const
{
    const auto found = entries_.find(key.Str());
    return found == entries_.end() ? nullptr : found->second;
}

std::shared_ptr<const CFStringMBS> NewCFStringMBS(const QString& text) { return std::make_shared<CFStringMBS>(text); }

std::shared_ptr<const CFBinaryDataMBS> NewCFBinaryDataMBSStr(const QByteArray& bytes)
{
    return std::make_shared<CFBinaryDataMBS>(bytes);
}

CFObjectRef NewCFObjectMBSFromXML(const std::shared_ptr<const CFBinaryDataMBS>& data)
{
    if (!data)
        return nullptr;
    const PropertyList::Root root = PropertyList::Parse(data->Bytes());
    return Converted(root.get(), 1);
}
