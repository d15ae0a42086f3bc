/*
 * Keeps each path twice, in a set for the lookup and in a vector for the order; Add and Remove
 * must change both together.
 */
#include "ExpandedFolders.h"

void ExpandedFolders::Add(const QString& path)
{
    if (paths_.contains(path))
        return;
    paths_.insert(path);
    order_.push_back(path);
}

bool ExpandedFolders::Contains(const QString& path) const { return paths_.contains(path); }

void ExpandedFolders::Remove(const QString& path)
{
    if (paths_.remove(path))
        std::erase(order_, path);
}
