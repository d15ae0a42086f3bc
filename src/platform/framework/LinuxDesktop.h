#pragma once

#include "DesktopServices.h"

// The services of the Linux desktop the program runs on: Qt's widgets and screens, the session
// bus, /proc, the processes of the script items. The start-up installs them; every Qt desktop,
// screen or process call of the framework is made here.
class LinuxDesktop final : public DesktopServices {
public:
    FolderItem ExecutableFile() override;
    std::vector<ScreenRect> Screens() override;
    bool SendAppleEvent(const AppleEvent& event) override;
    void RunCompiledScript(const CompiledScripts::Call& call) override;
    MenuItem* PopUpMenu(MenuItem& root, std::optional<QPoint> at) override;
    MessageDialogButton* ShowMessageDialog(MessageDialog& dialog) override;
    void ShowMsgBox(const QString& text) override;
    void ShowURL(const QString& url) override;
    bool OpenItem(const FolderItem& item) override;

    // Runs the item's executable from the bundle's Resources/Scripts and waits for it on a
    // nested event loop that takes no user input; False when the executable is missing or could
    // not be started.
    static bool RunItem(const CompiledScripts::Call& call);
};
