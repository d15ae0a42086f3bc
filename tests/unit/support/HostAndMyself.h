#pragma once

#include "HostBundles.h"

#include <vector>

// A fake process list holding this application and a running host, to see which of the two
// is brought to the front.
class HostAndMyself {
public:
    static constexpr ProcessId myself = 1;
    static constexpr ProcessId host = 5;

    HostAndMyself()
    {
        const QString mine = bundles.Make(QStringLiteral("Quillet AI.app"), QByteArray("APPLQuil"), std::nullopt,
                                          QStringLiteral("Quillet AI"));
        const QString hosts = bundles.MakeHost(QStringLiteral("Adobe Illustrator.app"), QStringLiteral("14.0"));
        bundles.Source().SetProcesses({{myself, mine}, {host, hosts}});
        bundles.Source().SetCurrentProcess(myself);
    }

    const std::vector<ProcessId>& BroughtToFront() { return bundles.Source().BroughtToFront(); }

    HostBundles bundles;
};
