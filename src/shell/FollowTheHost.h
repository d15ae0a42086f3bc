#pragma once

// Starts following the front application (ApplicationEvents.StartApplicationEvents) with the
// palette as what follows it: refreshed and shown while the host is in front, hidden otherwise
// and until then.
void StartFollowingTheHost();
