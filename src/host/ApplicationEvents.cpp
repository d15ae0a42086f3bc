#include "ApplicationEvents.h"

#include "Application.h"
#include "Globals.h"
#include "ProcessMBS.h"
#include "Text.h"
#include "forPrefs.h"

namespace {

void QuitWhenIllustratorIsGone()
{
    if (forPrefs::prefsSimultaneousQuit && !Globals::IsAIBooted())
        Quit(0);
}

} // namespace

void ApplicationEvents::StartApplicationEvents(PaletteActions palette)
{
    aevents = std::make_unique<MyCarbonApplicationEventsMBS>(std::move(palette));
    (void)aevents->Listen();
}

void MyCarbonApplicationEventsMBS::Event_ApplicationSwitched(const MemoryBlockRef& serialNumber)
{
    if (!serialNumber)
        return;
    ProcessMBS process;
    (void)process.GetProcess(serialNumber);
    process.Update();
    if (!TextEquals(process.MacCreator(), QStringLiteral("ART5"))) {
        palette_.otherInFront();
    } else {
        Globals::CheckAIVersion();
        palette_.hostInFront();
    }
    QuitWhenIllustratorIsGone();
}

void MyCarbonApplicationEventsMBS::Event_ApplicationTerminated(const MemoryBlockRef&)
{
    QuitWhenIllustratorIsGone();
}
