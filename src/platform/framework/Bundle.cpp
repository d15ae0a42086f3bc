#include "Bundle.h"

#include "BundleLayout.h"

#include <QFileInfo>

namespace {
std::optional<FolderItem>& ExecutableOverride()
{
    static std::optional<FolderItem> file;
    return file;
}
} // namespace

FolderItem Bundle::ExecutableFile()
{
    if (ExecutableOverride())
        return *ExecutableOverride();
    return FolderItem(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
}

std::optional<FolderItem> Bundle::Resources()
{
    const auto contents = BundleLayout::ContentsOf(ExecutableFile());
    if (!contents)
        return std::nullopt;
    return contents->Child(QStringLiteral("Resources"));
}

void Bundle::SetExecutableFileForTesting(std::optional<FolderItem> file)
{
    ExecutableOverride() = std::move(file);
}
