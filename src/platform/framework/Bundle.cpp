#include "Bundle.h"

#include "BundleLayout.h"
#include "DesktopServices.h"

FolderItem Bundle::ExecutableFile() { return Desktop().ExecutableFile(); }

std::optional<FolderItem> Bundle::Resources()
{
    const auto contents = BundleLayout::ContentsOf(ExecutableFile());
    if (!contents)
        return std::nullopt;
    return contents->Child(QStringLiteral("Resources"));
}
