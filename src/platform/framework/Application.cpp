#include "Application.h"

#include "Bundle.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QFile>
#include <QInputEvent>
#include <QTimer>

#include <pugixml.hpp>

namespace {

struct RunState {
    std::unique_ptr<Application> application;
    bool running = false;
    bool quitting = false;
    int exitCode = 0;
    unsigned long lastUserEventTime = 0;
};

RunState& State()
{
    static RunState state;
    return state;
}

QString ShortVersionIn(const QString& infoPlistPath)
{
    QFile file(infoPlistPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    pugi::xml_document document;
    if (!document.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return {};
    for (pugi::xml_node key : document.child("plist").child("dict").children("key")) {
        if (std::string_view(key.child_value()) == "CFBundleShortVersionString") {
            const pugi::xml_node value = key.next_sibling();
            return std::string_view(value.name()) == "string"
                ? QString::fromUtf8(value.child_value())
                : QString();
        }
    }
    return {};
}

// Notes the time stamp of every key and button event, before any widget sees it.
class UserEventClock : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The quit that Quit asked for, run on the loop once the calling handler has returned.
void FinishRun()
{
    // A test may have reset the run since the quit was asked for.
    if (!State().quitting)
        return;
    WindowRegistry::CloseAllForQuit();
    if (Application* application = CurrentApplication())
        application->Event_Close();
    State().running = false;
    QCoreApplication::exit(State().exitCode);
}

bool UserEventClock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // On X11 an input event's time stamp is the server's time of the event.
        if (const auto stamp = static_cast<const QInputEvent*>(event)->timestamp())
            State().lastUserEventTime = static_cast<unsigned long>(stamp);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace

Application::~Application() = default;

FolderItem Application::ExecutableFile() const
{
    return Bundle::ExecutableFile();
}

QString Application::ShortVersion() const
{
    const auto resources = Bundle::Resources();
    const auto contents = resources ? resources->Parent() : std::nullopt;
    if (!contents)
        return {};
    return ShortVersionIn(contents->Child(QStringLiteral("Info.plist")).AbsolutePath());
}

void RegisterApplication(std::unique_ptr<Application> application)
{
    State().application = std::move(application);
}

Application* CurrentApplication()
{
    return State().application.get();
}

int RunApplication(int argc, char** argv, const std::function<void()>& startup)
{
    QApplication qtApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    UserEventClock clock;
    qtApplication.installEventFilter(&clock);
    startup();
    QTimer::singleShot(0, [] {
        State().running = true;
        if (Application* application = CurrentApplication())
            application->Event_Open();
        if (!State().quitting)
            WindowRegistry::OpenPendingWindows();
    });
    const int code = QApplication::exec();
    WindowRegistry::DestroyAll();
    State().application.reset();
    return code;
}

void Quit(int exitCode)
{
    RunState& state = State();
    if (state.quitting)
        return;
    state.quitting = true;
    state.exitCode = exitCode;
    QTimer::singleShot(0, &FinishRun);
}

bool Quitting()
{
    return State().quitting;
}

bool ApplicationRunning()
{
    return State().running;
}

unsigned long LastUserEventTime()
{
    return State().lastUserEventTime;
}

void ResetApplicationForTesting()
{
    WindowRegistry::DestroyAll();
    State() = RunState{};
}
