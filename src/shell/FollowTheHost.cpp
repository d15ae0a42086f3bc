#include "FollowTheHost.h"

#include "ApplicationEvents.h"
#include "Window1.h"

void StartFollowingTheHost()
{
    // Shown only once a switch names the host: whatever is in front at the start, or nothing.
    Window1::Instance().SetVisible(false);
    // The palette is looked up at each switch: a closed one is made anew, as its accessor does.
    ApplicationEvents::StartApplicationEvents({
        .hostInFront =
            [](std::function<void()> work) {
                Window1::Instance().Update();
                Window1::Instance().Show();
                Window1::Instance().WhenPainted(std::move(work));
            },
        .otherInFront = [] { Window1::Instance().SetVisible(false); },
    });
}
