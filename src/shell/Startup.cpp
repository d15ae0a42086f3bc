#include "Startup.h"

#include "App.h"
#include "MenuBar1.h"
#include "Window1.h"

namespace {

void NewAppInstance()
{
    auto application = std::make_unique<App>();
    application->SetMenuBar(&MenuBar1::Instance());
    RegisterApplication(std::move(application));
}

void MakeDefaultView()
{
    (void)Window1::Instance();
}

} // namespace

void Startup()
{
    NewAppInstance();
    MakeDefaultView();
}
