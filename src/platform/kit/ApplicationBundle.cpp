#include "ApplicationBundle.h"

#include "CFObjectMBS.h"

#include <QFile>

namespace {

constexpr int CreatorLength = 4;

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString CreatorFromPkgInfo(const FolderItem& contents)
{
    const QString text = QString::fromLatin1(Contents(contents.Child(QStringLiteral("PkgInfo")).AbsolutePath())).trimmed();
    return text.size() >= CreatorLength ? text.right(CreatorLength) : QString();
}

QString SignatureFromInfoPlist(const FolderItem& contents)
{
    const auto plist = NewCFObjectMBSFromXML(
        NewCFBinaryDataMBSStr(Contents(contents.Child(QStringLiteral("Info.plist")).AbsolutePath())));
    const auto dictionary = std::dynamic_pointer_cast<const CFDictionaryMBS>(plist);
    if (!dictionary)
        return {};
    const auto signature = std::dynamic_pointer_cast<const CFStringMBS>(
        dictionary->Value(CFStringMBS(QStringLiteral("CFBundleSignature"))));
    return signature && signature->Str().size() == CreatorLength ? signature->Str() : QString();
}

} // namespace

std::optional<FolderItem> ApplicationBundle::OfExecutable(const QString& executablePath)
{
    if (executablePath.isEmpty())
        return std::nullopt;
    const auto macOS = FolderItem(executablePath).Parent();
    const auto contents = macOS ? macOS->Parent() : std::nullopt;
    const auto bundle = contents ? contents->Parent() : std::nullopt;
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
