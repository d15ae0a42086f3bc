#include "Bundle.h"

#include "DesktopServices.h"

FolderItem Bundle::ExecutableFile()
{
    return Desktop().ExecutableFile();
}

std::optional<FolderItem> Bundle::Resources()
{
    const auto folder = ExecutableFile().Parent();
    const auto contents = folder ? folder->Parent() : std::nullopt;
    if (!contents)
        return std::nullopt;
    return contents->Child(QStringLiteral("Resources"));
}
