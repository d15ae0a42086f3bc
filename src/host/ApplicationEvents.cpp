#include "ApplicationEvents.h"

#include "Application.h"
#include "Globals.h"
#include "ProcessMBS.h"
#include "Text.h"
#include "Window1.h"
#include "forPrefs.h"

namespace {

void QuitWhenIllustratorIsGone()
{
    if (forPrefs::prefsSimultaneousQuit && !Globals::IsAIBooted())
        Quit(0);
}

} // namespace

void ApplicationEvents::StartApplicationEvents()
{
    aevents = std::make_unique<MyCarbonApplicationEventsMBS>();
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
        Window1::Instance().SetVisible(false);
    } else {
        Globals::CheckAIVersion();
        Window1::Instance().Update();
        Window1::Instance().Show();
    }
    QuitWhenIllustratorIsGone();
}

void MyCarbonApplicationEventsMBS::Event_ApplicationTerminated(const MemoryBlockRef&)
{
    QuitWhenIllustratorIsGone();
}
