#pragma once

#include "AppleEvent.h"
#include "DesktopServices.h"
#include "MenuItem.h"
#include "MessageDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

// The one screen of Qt's offscreen platform, where the tests' windows lie.
inline std::vector<ScreenRect> OffscreenScreens() { return {{0, 0, 800, 600}}; }

// An executable that lies in no bundle: the program finds none of its resources.
inline FolderItem LooseExecutable() { return FolderItem(QStringLiteral("/loose-executable")); }

// Desktop services that a test answers, in use for as long as the object lives: the ones
// before it are back at its end, however the test ends. A service that the test sets answers
// in place of the desktop. One left unset fails the test and answers nothing: falling through
// to the real desktop could block the test for good (a pop-up menu or a dialog waiting for a
// user) or reach outside it.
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
    // Each item opened with the desktop's default application, answering whether one took it.
    std::function<bool(const FolderItem&)> openItem;

    FolderItem ExecutableFile() override
    {
        if (executableFile)
            return *executableFile;
        Unset("ExecutableFile");
        return FolderItem(QString());
    }
    std::vector<ScreenRect> Screens() override
    {
        if (screens)
            return *screens;
        Unset("Screens");
        return {};
    }
    bool SendAppleEvent(const AppleEvent& event) override
    {
        if (sendAppleEvent)
            return sendAppleEvent(event);
        Unset("SendAppleEvent");
        return false;
    }
    void RunCompiledScript(const CompiledScripts::Call& call) override
    {
        if (runCompiledScript)
            runCompiledScript(call);
        else
            Unset("RunCompiledScript");
    }
    MenuItem* PopUpMenu(MenuItem& root, std::optional<QPoint> at) override
    {
        if (popUpMenu)
            return popUpMenu(root, at);
        Unset("PopUpMenu");
        return nullptr;
    }
    MessageDialogButton* ShowMessageDialog(MessageDialog& dialog) override
    {
        if (showMessageDialog)
            return showMessageDialog(dialog);
        Unset("ShowMessageDialog");
        return nullptr;
    }
    void ShowMsgBox(const QString& text) override
    {
        if (showMsgBox)
            showMsgBox(text);
        else
            Unset("ShowMsgBox");
    }
    void ShowURL(const QString& url) override
    {
        if (showURL)
            showURL(url);
        else
            Unset("ShowURL");
    }

    bool OpenItem(const FolderItem& item) override
    {
        if (openItem)
            return openItem(item);
        Unset("OpenItem");
        return false;
    }

private:
    static void Unset(const char* service) { ADD_FAILURE() << "the test left the desktop's " << service << " unset"; }

    DesktopServices* previous_;
};
