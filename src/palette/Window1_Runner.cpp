#include "Window1.h"

void Window1::doJavascript(const FolderItem& /*f*/) {}

void Window1::doAppleScript(const FolderItem& /*f*/) {}
