#pragma once

// The warnings of a start without the host, in the start-up's own file: they quit the run or
// start following the host, which the host bridge below does not know of.
namespace Globals {

// Offers only to quit.
void ShowStartupDialogQuit();
// Asks whether to go on; going on hides the palette and starts following the host.
void ShowStartupDialogAsk();

} // namespace Globals
