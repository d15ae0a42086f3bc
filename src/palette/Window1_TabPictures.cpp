#include "Window1.h"

#include "Globals.h"
#include "TabPictures.h"

void Window1::SetTabPicture()
{
    const std::int32_t version = Globals::AIVersion;
    if (version >= 14) {
        Canvas1().SetBackdrop(AIsetupCS4());
        Canvas2().SetBackdrop(AItabCS4());
    } else if (version == 13) {
        Canvas1().SetBackdrop(AIsetupCS3());
        Canvas2().SetBackdrop(AItabCS3());
    } else {
        Canvas1().SetBackdrop(AIsetupCS2());
        Canvas2().SetBackdrop(AItabCS2());
    }
}
