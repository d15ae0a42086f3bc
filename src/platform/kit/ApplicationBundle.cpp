#include "ApplicationBundle.h"

#include "BundleLayout.h"
#include "FileStreams.h"

namespace {

constexpr int CreatorLength = 4;
// A PkgInfo is the eight characters of type and creator, perhaps with a line break.
constexpr int PkgInfoLength = 2 * CreatorLength;
constexpr qint64 PkgInfoMaximumBytes = 64;

// Nothing when the PkgInfo gives no creator: it is shorter than type and creator, or ends in
// the unknown creator "????".
QString CreatorFromPkgInfo(const FolderItem& contents)
{
    // Nothing read when it is no regular file or larger than a PkgInfo can be.
    const QByteArray bytes =
        ReadRegularFile(contents.Child(QStringLiteral("PkgInfo")).AbsolutePath(), PkgInfoMaximumBytes)
            .value_or(QByteArray());
    const QString text = QString::fromLatin1(bytes).trimmed();
    if (text.size() < PkgInfoLength)
        return {};
    QString creator = text.right(CreatorLength);
    return creator == QStringLiteral("????") ? QString() : creator;
}

QString SignatureFromInfoPlist(const FolderItem& contents)
{
    const QString signature = BundleLayout::InfoPlistText(contents, QStringLiteral("CFBundleSignature"));
    return signature.size() == CreatorLength ? signature : QString();
}

} // namespace

QString ApplicationBundle::CreatorCode(const FolderItem& bundle)
{
    const FolderItem contents = bundle.Child(QStringLiteral("Contents"));
    const QString creator = CreatorFromPkgInfo(contents);
    return creator.isEmpty() ? SignatureFromInfoPlist(contents) : creator;
}

std::optional<FolderItem> ApplicationBundle::IconFile(const FolderItem& bundle)
{
    const FolderItem contents = bundle.Child(QStringLiteral("Contents"));
    const QString name = BundleLayout::InfoPlistText(contents, QStringLiteral("CFBundleIconFile"));
    if (name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    const FolderItem icon = contents.Child(QStringLiteral("Resources")).Child(name);
    if (icon.Exists())
        return icon;
    return std::nullopt;
}
