#include "ApplicationBundle.h"

#include "Bundle.h"
#include "CFObjectMBS.h"
#include "FileStreams.h"

namespace {

constexpr int CreatorLength = 4;
// A PkgInfo is the eight characters of type and creator, perhaps with a line break.
constexpr qint64 PkgInfoMaximumBytes = 64;

// The file's bytes; none when it is no regular file or larger than a file of its kind can be.
QByteArray Contents(const QString& path)
{
    const qint64 bound =
        path.endsWith(QStringLiteral("/PkgInfo")) ? PkgInfoMaximumBytes : Bundle::InfoPlistMaximumBytes;
    return ReadRegularFile(path, bound).value_or(QByteArray());
}

QString CreatorFromPkgInfo(const FolderItem& contents)
{
    const QString text = QString::fromLatin1(Contents(contents.Child(QStringLiteral("PkgInfo")).AbsolutePath())).trimmed();
    return text.size() >= CreatorLength ? text.right(CreatorLength) : QString();
}

// The text under the key of the bundle's Info.plist; "" when there is none.
QString InfoPlistText(const FolderItem& contents, const QString& key)
{
    const auto plist = NewCFObjectMBSFromXML(
        NewCFBinaryDataMBSStr(Contents(contents.Child(QStringLiteral("Info.plist")).AbsolutePath())));
    const auto dictionary = std::dynamic_pointer_cast<const CFDictionaryMBS>(plist);
    if (!dictionary)
        return {};
    const auto text = std::dynamic_pointer_cast<const CFStringMBS>(dictionary->Value(CFStringMBS(key)));
    return text ? text->Str() : QString();
}

QString SignatureFromInfoPlist(const FolderItem& contents)
{
    const QString signature = InfoPlistText(contents, QStringLiteral("CFBundleSignature"));
    return signature.size() == CreatorLength ? signature : QString();
}

} // namespace

std::optional<FolderItem> ApplicationBundle::OfExecutable(const QString& executablePath)
{
    if (executablePath.isEmpty())
        return std::nullopt;
    const auto macOS = FolderItem(executablePath).Parent();
    const auto contents = macOS ? macOS->Parent() : std::nullopt;
    auto bundle = contents ? contents->Parent() : std::nullopt;
    if (!bundle || macOS->Name() != u"MacOS" || contents->Name() != u"Contents"
        || !bundle->Name().endsWith(QStringLiteral(".app"), Qt::CaseInsensitive))
        return std::nullopt;
    return bundle;
}

QString ApplicationBundle::CreatorCode(const FolderItem& bundle)
{
    const FolderItem contents = bundle.Child(QStringLiteral("Contents"));
    const QString creator = CreatorFromPkgInfo(contents);
    return creator.isEmpty() ? SignatureFromInfoPlist(contents) : creator;
}

std::optional<FolderItem> ApplicationBundle::IconFile(const FolderItem& bundle)
{
    const FolderItem contents = bundle.Child(QStringLiteral("Contents"));
    const QString name = InfoPlistText(contents, QStringLiteral("CFBundleIconFile"));
    if (name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    const FolderItem icon = contents.Child(QStringLiteral("Resources")).Child(name);
    if (icon.Exists())
        return icon;
    return std::nullopt;
}
