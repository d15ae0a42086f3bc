#include "DesktopServices.h"

#include <QtGlobal>

#include <utility>

namespace {
DesktopServices*& Installed()
{
    static DesktopServices* services = nullptr;
    return services;
}
} // namespace

DesktopServices& Desktop()
{
    DesktopServices* services = Installed();
    if (!services)
        qFatal("No desktop services were installed before the desktop was asked for");
    return *services;
}

DesktopServices* InstallDesktop(DesktopServices* services)
{
    FolderItem::SetOpener([](const FolderItem& item) { return Desktop().OpenItem(item); });
    return std::exchange(Installed(), services);
}
