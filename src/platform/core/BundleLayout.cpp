#include "BundleLayout.h"

#include "FileStreams.h"
#include "PropertyList.h"
#include "Text.h"

std::optional<FolderItem> BundleLayout::ContentsOf(const FolderItem& executable)
{
    const auto macOS = executable.Parent();
    if (!macOS || !TextEquals(macOS->Name(), QStringLiteral("MacOS")))
        return std::nullopt;
    auto contents = macOS->Parent();
    if (!contents || !TextEquals(contents->Name(), QStringLiteral("Contents")))
        return std::nullopt;
    return contents;
}

std::optional<FolderItem> BundleLayout::BundleOf(const FolderItem& executable)
{
    const auto contents = ContentsOf(executable);
    auto bundle = contents ? contents->Parent() : std::nullopt;
    if (!bundle || !bundle->Name().endsWith(QStringLiteral(".app"), Qt::CaseInsensitive))
        return std::nullopt;
    return bundle;
}

QString BundleLayout::InfoPlistText(const FolderItem& contents, const QString& key)
{
    const auto bytes =
        ReadRegularFile(contents.Child(QStringLiteral("Info.plist")).AbsolutePath(), InfoPlistMaximumBytes);
    return bytes ? PropertyList::StringUnder(PropertyList::Parse(*bytes), key) : QString();
}
