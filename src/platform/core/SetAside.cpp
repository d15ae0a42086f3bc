/*
 * Renames a regular file to its suffixed name: stat follows a link to judge its target, while
 * rename moves the link itself.
 */
#include "SetAside.h"

#include "FileName.h"

#include <cstdio>
#include <sys/stat.h>

bool SetAside(const FolderItem& file, const QString& suffix)
{
    const QString path = file.AbsolutePath();
    const QByteArray name = FileNameBytes(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    return std::rename(name.constData(), FileNameBytes(path + suffix).constData()) == 0;
}
