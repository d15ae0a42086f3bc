/*
 * Forwards the address to the desktop services to open.
 */
#include "ShowURL.h"

#include "DesktopServices.h"

void ShowURL(const QString& url) { Desktop().ShowURL(url); }
