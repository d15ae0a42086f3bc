#pragma once

#include <QSet>
#include <QString>

#include <vector>

// The paths of the folder rows that were expanded, each once, in the order first expanded.
// Paths are compared exactly: the file system keeps "Tools" and "tools" apart.
class ExpandedFolders {
public:
    // Adds the path unless it is there already.
    void Add(const QString& path);
    bool Contains(const QString& path) const;
    void Remove(const QString& path);
    const std::vector<QString>& Paths() const { return order_; }

private:
    std::vector<QString> order_;
    QSet<QString> paths_;
};
