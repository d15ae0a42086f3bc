#include "App.h"

#include "ApplicationEvents.h"
#include "Globals.h"
#include "forPrefs.h"

App& App::Instance()
{
    return static_cast<App&>(*CurrentApplication());
}

void App::Event_Close()
{
    forPrefs::SavePrefs();
}

void App::Event_Open()
{
    forPrefs::ReadPrefs();
    if (Globals::IsAIBooted()) {
        // Listening starts before the host is asked forward, so that its arrival is seen.
        ApplicationEvents::StartApplicationEvents();
        Globals::aeFlontIllustrator();
    } else if (forPrefs::prefsSimultaneousQuit) {
        Globals::ShowStartupDialogQuit();
    } else {
        Globals::ShowStartupDialogAsk();
    }
}
