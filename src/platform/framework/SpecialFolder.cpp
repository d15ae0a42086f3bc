/*
 * Finds the preferences folder; an unset or relative XDG_CONFIG_HOME falls back to .config in the
 * home folder.
 */
#include "SpecialFolder.h"

#include <QDir>

FolderItem SpecialFolder::Preferences()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configured.startsWith(u'/'))
        return FolderItem(configured);
    return FolderItem(QDir::homePath() + QStringLiteral("/.config"));
}
