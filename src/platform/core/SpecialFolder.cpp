#include "SpecialFolder.h"

#include "FileName.h"

#include <QByteArray>

#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The base folder is made when missing, private to the user, as the desktops expect.
FolderItem Made(const QByteArray& path)
{
    std::error_code error;
    if (std::filesystem::create_directories(std::filesystem::path(path.toStdString()), error))
        ::chmod(path.constData(), 0700);
    return FolderItem(FileNameFromBytes(path));
}

// A service, cron or `env -i` may leave HOME out; the account still has its home.
QByteArray HomeFolder()
{
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
            home = account->pw_dir;
    }
    while (home.endsWith('/'))
        home.chop(1);
    return home;
}

} // namespace

FolderItem SpecialFolder::Preferences()
{
    const QByteArray configured = qgetenv("XDG_CONFIG_HOME");
    if (configured.startsWith('/'))
        return Made(configured);
    return Made(HomeFolder() + "/.config");
}
