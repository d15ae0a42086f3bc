#include "App.h"

#include "FollowTheHost.h"
#include "Globals.h"
#include "StartupDialogs.h"
#include "forPrefs.h"

void App::Event_Close() { forPrefs::SavePrefs(); }

void App::Event_Open()
{
    forPrefs::ReadPrefs();
    if (Globals::IsAIBooted()) {
        // Listening starts before the host is asked forward, so that its arrival is seen.
        StartFollowingTheHost();
        Globals::aeFlontIllustrator();
    } else if (forPrefs::prefsSimultaneousQuit) {
        Globals::ShowStartupDialogQuit();
    } else {
        Globals::ShowStartupDialogAsk();
    }
}
