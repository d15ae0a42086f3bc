/*
 * Classifies an item by its existence, its name and its folder layout: a missing item gives no
 * record, a plain file one with its flags all false, and only a folder is tested for being a
 * package or an application.
 */
#include "LaunchServicesItemInfoMBS.h"

#include <QString>

#include <array>

namespace {

constexpr std::array PackageExtensions{
    u"app",    u"appex",    u"bundle",      u"component", u"framework", u"kext",  u"mdimporter", u"mpkg", u"pkg",
    u"plugin", u"prefpane", u"qlgenerator", u"rtfd",      u"saver",     u"scptd", u"wdgt",       u"xpc",
};

QString ExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place gives no extension: ".app" yields "", "Tool.app" yields "app".
    return dot > 0 ? name.mid(dot + 1) : QString();
}

bool HasPackageExtension(const QString& name)
{
    const QString extension = ExtensionOf(name);
    if (extension.isEmpty())
        return false;
    for (const char16_t* known : PackageExtensions) {
        if (extension.compare(QString::fromUtf16(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Nothing inside a "Contents" that is not there is looked for.
bool HoldsInfoPlist(const FolderItem& folder)
{
    const FolderItem contents = folder.Child(QStringLiteral("Contents"));
    return contents.Exists() && contents.Child(QStringLiteral("Info.plist")).Exists();
}

} // namespace

std::optional<LSItemInfoRecordMBS> LaunchServicesItemInfoMBS(const FolderItem& item, int)
{
    if (!item.Exists())
        return std::nullopt;
    LSItemInfoRecordMBS info;
    info.IsContainer = item.Directory();
    if (info.IsContainer) {
        // The name is tested first, so the disk is searched for Info.plist only when the extension
        // is not a listed one.
        info.IsPackage = HasPackageExtension(item.Name()) || HoldsInfoPlist(item);
        // "app" is also in PackageExtensions, so an application is a package too.
        info.IsApplication = ExtensionOf(item.Name()).compare(u"app", Qt::CaseInsensitive) == 0;
    }
    return info;
}
