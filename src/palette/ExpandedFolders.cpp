#include "ExpandedFolders.h"

#include "Text.h"

#include <algorithm>

void ExpandedFolders::Add(const QString& path)
{
    const QString key = TextKey(path);
    if (keys_.contains(key))
        return;
    keys_.insert(key);
    paths_.push_back(path);
}

bool ExpandedFolders::Contains(const QString& path) const { return keys_.contains(TextKey(path)); }

void ExpandedFolders::Remove(const QString& path)
{
    if (!keys_.remove(TextKey(path)))
        return;
    std::erase_if(paths_, [&path](const QString& entry) { return TextEquals(entry, path); });
}
