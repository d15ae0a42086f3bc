#pragma once

#include "CompiledScripts.h"
#include "FolderItem.h"
#include "Screen.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

class AppleEvent;
class MenuItem;
class MessageDialog;
class MessageDialogButton;

// Everything the framework asks of the desktop it runs on, in one place: the start-up installs
// the desktop's own (LinuxDesktop), a test installs its own in their place. The system's code
// calls the framework's types (AppleEvent::Send, MenuItem::PopUp, MsgBox, Bundle, …), never
// these.
class DesktopServices {
public:
    DesktopServices() = default;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;
    virtual ~DesktopServices() = default;

    // The running executable file.
    virtual FolderItem ExecutableFile() = 0;
    // The screens, each with the part that windows may take, the main screen first; empty when
    // there is none.
    virtual std::vector<ScreenRect> Screens() = 0;
    // Sends the event and waits, a few seconds at most, for the answer. False when the target
    // is not there, answers with an error, does not answer in time, or the event has no meaning
    // on this desktop. "activate" waits for no answer: True once it is on its way.
    virtual bool SendAppleEvent(const AppleEvent& event) = 0;
    // Runs the compiled-script item and returns once it has finished; nothing is reported back.
    // Meanwhile the window system is still answered and no user input is taken.
    virtual void RunCompiledScript(const CompiledScripts::Call& call) = 0;
    // Shows the root's entries as a pop-up menu with its corner at that point of the screen (at
    // the mouse pointer with none) and waits: the chosen entry, or null when it was dismissed.
    virtual MenuItem* PopUpMenu(MenuItem& root, std::optional<QPoint> at) = 0;
    // Shows the dialog and waits for a button: the button pressed, or null when the dialog was
    // closed without one.
    virtual MessageDialogButton* ShowMessageDialog(MessageDialog& dialog) = 0;
    // Shows the text in a modal message box and returns when the user has dismissed it.
    virtual void ShowMsgBox(const QString& text) = 0;
    // Opens the address in the web browser; an address that no browser takes is dropped.
    virtual void ShowURL(const QString& url) = 0;
    // Opens the item with the desktop's default application; False when none took it.
    virtual bool OpenItem(const FolderItem& item) = 0;
};

// The services in use. Without any the program cannot have started up as it should, so it ends
// with a message.
DesktopServices& Desktop();
// Puts the services in use for every later call and answers the ones they replace (null when
// there were none); they must outlive their use.
DesktopServices* InstallDesktop(DesktopServices* services);
