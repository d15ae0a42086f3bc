#pragma once

#include "FolderItem.h"

#include <QString>

#include <functional>
#include <memory>

class MenuBar;

// The application object. One is registered per run; its Open event fires once when the run
// begins, before the default window's, and its Close event once when the run ends, after
// every window's.
class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The running executable file.
    FolderItem ExecutableFile() const;
    // CFBundleShortVersionString of the bundle's Info.plist; "" when there is none.
    QString ShortVersion() const;

    MenuBar* GetMenuBar() const { return menuBar_; }
    void SetMenuBar(MenuBar* bar) { menuBar_ = bar; }

    virtual void Event_Open() {}
    virtual void Event_Close() {}

private:
    MenuBar* menuBar_ = nullptr;
};

// Registers the application object for the run; the framework owns it from then on.
void RegisterApplication(std::unique_ptr<Application> application);
// The registered application object; null before registration and after the run.
Application* CurrentApplication();

// Brings the framework up, calls startup (which registers the application object and makes
// the default window), runs the event loop until Quit and answers the exit code. Without a
// display to open it answers 1, with one line on standard error that names the display.
int RunApplication(int argc, char** argv, const std::function<void()>& startup);

// Ends the run with the exit code once the running handler returns: the windows' Close
// events, then the application's, then the loop ends. Later calls in the same run are ignored.
void Quit(int exitCode = 0);
// True once Quit was called in this run.
bool Quitting();
// True between the application's Open event and the end of the run.
bool ApplicationRunning();
// The window system's time of the user's last key or button event in this run, for the
// activations that it asks for; 0 before the first one.
unsigned long LastUserEventTime();

// Destroys every window and forgets the application object and the state of the run (begun,
// quitting, the last user event), as the end of RunApplication does, so that one process can
// hold one run after another.
void ForgetRun();
