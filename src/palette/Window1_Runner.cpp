#include "Window1.h"

#include "ScriptItems.h"

void Window1::doJavascript(const FolderItem& f)
{
    SetVisible(false);
    doJavaScriptCS({Variant(f.AbsolutePath())});
    SetVisible(true);
}

void Window1::doAppleScript(const FolderItem& f)
{
    SetVisible(false);
    runAppleScript({Variant(f.AbsolutePath())});
    SetVisible(true);
}
