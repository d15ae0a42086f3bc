#pragma once

#include "Bundle.h"

#include <QString>

// The help page that the settings menu's "ヘルプ" opens: the bundle's own, as a file URL;
// empty when the application lies in no bundle.
inline QString OnlineHelpAddress()
{
    const auto resources = Bundle::Resources();
    if (!resources)
        return QString();
    return resources->Child(QStringLiteral("Help")).Child(QStringLiteral("index.html")).URLPath();
}
