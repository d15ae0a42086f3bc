#include "Startup.h"

#include "App.h"
#include "LinuxDesktop.h"
#include "MenuBar1.h"
#include "Window1.h"
#include "X11ProcessSource.h"

namespace {

// The program runs on a Linux desktop with X11: its services, and its processes and their
// switches.
void InstallThisDesktop()
{
    static LinuxDesktop services;
    (void)InstallDesktop(&services);
    (void)InstallProcessSource(std::make_shared<X11ProcessSource>());
}

void NewAppInstance()
{
    auto application = std::make_unique<App>();
    application->SetMenuBar(&MenuBar1::Instance());
    RegisterApplication(std::move(application));
}

void MakeDefaultView() { (void)Window1::Instance(); }

} // namespace

void Startup()
{
    InstallThisDesktop();
    NewAppInstance();
    MakeDefaultView();
}
