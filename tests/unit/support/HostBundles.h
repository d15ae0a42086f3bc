#pragma once

#include "FakeProcessSource.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A property list in XML holding the string values given.
inline QByteArray InfoPlistXml(const std::vector<std::pair<QString, QString>>& strings)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : strings)
        xml += "\t<key>" + key.toUtf8() + "</key>\n\t<string>" + value.toUtf8() + "</string>\n";
    return xml + "</dict>\n</plist>\n";
}

// Application bundles in a temporary folder, and a fake process source that tests install
// for as long as the object lives.
class HostBundles {
public:
    HostBundles() : source_(std::make_shared<FakeProcessSource>()), previous_(InstallProcessSource(source_)) {}
    HostBundles(const HostBundles&) = delete;
    HostBundles& operator=(const HostBundles&) = delete;
    ~HostBundles() { (void)InstallProcessSource(previous_); }

    FakeProcessSource& Source() { return *source_; }
    QString Root() const { return root_.path(); }

    // Makes "<bundle>/Contents/MacOS/<executable>" with the Contents files given (none when
    // nothing) and answers the executable's path.
    QString Make(const QString& bundle, std::optional<QByteArray> pkgInfo, std::optional<QByteArray> infoPlist,
                 const QString& executable = QStringLiteral("exe"))
    {
        const QString contents = root_.path() + u'/' + bundle + QStringLiteral("/Contents");
        QDir().mkpath(contents + QStringLiteral("/MacOS"));
        Write(contents + QStringLiteral("/MacOS/") + executable, "#!/bin/sh\n");
        if (pkgInfo)
            Write(contents + QStringLiteral("/PkgInfo"), *pkgInfo);
        if (infoPlist)
            Write(contents + QStringLiteral("/Info.plist"), *infoPlist);
        return contents + QStringLiteral("/MacOS/") + executable;
    }

    // A host bundle: PkgInfo "APPLART5" and an Info.plist with the version text.
    QString MakeHost(const QString& bundle, const QString& version)
    {
        return Make(bundle, QByteArray("APPLART5"),
                    InfoPlistXml({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.adobe.illustrator")},
                                  {QStringLiteral("CFBundleShortVersionString"), version}}));
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    QTemporaryDir root_;
    std::shared_ptr<FakeProcessSource> source_;
    std::shared_ptr<ProcessSource> previous_;
};
