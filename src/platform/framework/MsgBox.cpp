/*
 * Forwards the text to the desktop services, which show it.
 */
#include "MsgBox.h"

#include "DesktopServices.h"

void MsgBox(const QString& text) { Desktop().ShowMsgBox(text); }
