#include "SpecialFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {
// The base folder is made when missing, private to the user, as the desktops expect.
FolderItem Made(const QString& path)
{
    if (!QDir(path).exists() && QDir().mkpath(path))
        ::chmod(QFile::encodeName(path).constData(), 0700);
    return FolderItem(path);
}
} // namespace

FolderItem SpecialFolder::Preferences()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configured.startsWith(u'/'))
        return Made(configured);
    return Made(QDir::homePath() + QStringLiteral("/.config"));
}
