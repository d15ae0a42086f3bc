#pragma once

#include "DesktopServices.h"

// The services of the Linux desktop the program runs on: Qt's widgets and screens, the session
// bus, /proc. The start-up installs them.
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
};
