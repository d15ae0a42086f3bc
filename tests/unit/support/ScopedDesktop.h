#pragma once

#include "AppleEvent.h"
#include "DesktopServices.h"
#include "MenuItem.h"
#include "MessageDialog.h"

#include <functional>
#include <optional>
#include <vector>

// Desktop services that a test answers, in use for as long as the object lives: the ones
// before it are back at its end, however the test ends. A service that the test sets answers
// in place of the desktop; one left unset is the one in use before.
class ScopedDesktop final : public DesktopServices {
public:
    ScopedDesktop() : previous_(InstallDesktop(this)) {}
    ~ScopedDesktop() override { (void)InstallDesktop(previous_); }

    // The executable that the application stands for: tests run outside a bundle.
    std::optional<FolderItem> executableFile;
    std::optional<std::vector<ScreenRect>> screens;
    // Each sent event, answering Send's result.
    std::function<bool(const AppleEvent&)> sendAppleEvent;
    // Each call of a compiled-script item, in place of a process being run.
    std::function<void(const CompiledScripts::Call&)> runCompiledScript;
    // Each pop-up with the point asked for (none for the mouse pointer), answering the entry
    // chosen or null.
    std::function<MenuItem*(MenuItem& root, std::optional<QPoint> at)> popUpMenu;
    // Each dialog as it was set up, answering the button pressed or null.
    std::function<MessageDialogButton*(MessageDialog&)> showMessageDialog;
    // Each text as it was passed.
    std::function<void(const QString&)> showMsgBox;
    std::function<void(const QString&)> showURL;

    FolderItem ExecutableFile() override { return executableFile ? *executableFile : Previous().ExecutableFile(); }
    std::vector<ScreenRect> Screens() override { return screens ? *screens : Previous().Screens(); }
    bool SendAppleEvent(const AppleEvent& event) override
    {
        return sendAppleEvent ? sendAppleEvent(event) : Previous().SendAppleEvent(event);
    }
    void RunCompiledScript(const CompiledScripts::Call& call) override
    {
        if (runCompiledScript)
            runCompiledScript(call);
        else
            Previous().RunCompiledScript(call);
    }
    MenuItem* PopUpMenu(MenuItem& root, std::optional<QPoint> at) override
    {
        return popUpMenu ? popUpMenu(root, at) : Previous().PopUpMenu(root, at);
    }
    MessageDialogButton* ShowMessageDialog(MessageDialog& dialog) override
    {
        return showMessageDialog ? showMessageDialog(dialog) : Previous().ShowMessageDialog(dialog);
    }
    void ShowMsgBox(const QString& text) override
    {
        if (showMsgBox)
            showMsgBox(text);
        else
            Previous().ShowMsgBox(text);
    }
    void ShowURL(const QString& url) override
    {
        if (showURL)
            showURL(url);
        else
            Previous().ShowURL(url);
    }

private:
    // The test program's main installs the desktop's own services, so there always are some.
    DesktopServices& Previous() { return *previous_; }

    DesktopServices* previous_;
};
