#pragma once

#include "Picture.h"

// The pictures of the settings button (15 x 15) and the tab bar (400 x 18), one pair for each
// host generation, read from the bundle's Resources once they open. Each is nil while its file
// is missing or unreadable, and the next call tries the file again.
PictureRef AIsetupCS2();
PictureRef AIsetupCS3();
PictureRef AIsetupCS4();
PictureRef AItabCS2();
PictureRef AItabCS3();
PictureRef AItabCS4();
