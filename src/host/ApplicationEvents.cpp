#include "ApplicationEvents.h"

#include "Application.h"
#include "Globals.h"
#include "ProcessMBS.h"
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
    // Without a serial number no application is in front: a switch away, as to any other.
    ProcessMBS process;
    (void)process.GetProcess(serialNumber);
    process.Update();
    if (!Globals::IsIllustrator(process)) {
        palette_.otherInFront();
        QuitWhenIllustratorIsGone();
        return;
    }
    Globals::CheckAIVersion();
    // The quit test walks the process list: the palette is on screen first.
    palette_.hostInFront(&QuitWhenIllustratorIsGone);
}

void MyCarbonApplicationEventsMBS::Event_ApplicationTerminated(const MemoryBlockRef&) { QuitWhenIllustratorIsGone(); }
