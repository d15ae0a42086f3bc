#include "forPrefs.h"

#include "Screen.h"

namespace forPrefs {

void ReadPrefs()
{
    PrefDict = std::make_shared<Dictionary>();
    SetDefault();
}

void SavePrefs() {}

void SetDefault()
{
    // The screen's axes are used crosswise: the top from the width, the left from the height.
    const ScreenSize screen = MainScreenSize();
    prefsWinTop = static_cast<std::int32_t>(screen.width / 2.0 - 150.0);
    prefsWinLeft = static_cast<std::int32_t>(screen.height / 2.0 - 150.0);
    prefsWinWidfh = 150;
    prefsWinHeight = 150;
    prefsWinMini = false;
    prefsSimultaneousQuit = true;
    prefsIsHierarchical = true;
    prefsShowIcon = true;
    prefsShowNameExt = false;
}

void MakeMyPrefsFolder() {}
void SetToPrefDistionary() {}
void SetFromPrefDistionary() {}

} // namespace forPrefs
