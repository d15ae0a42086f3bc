#include "Application.h"

#include "Bundle.h"
#include "BundleLayout.h"
#include "WindowRegistry.h"
#include "XDisplay.h"

#include <QApplication>
#include <QInputEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

struct RunState {
    std::unique_ptr<Application> application;
    bool running = false;
    bool quitting = false;
    // The run's Close events have fired.
    bool closed = false;
    int exitCode = 0;
    unsigned long lastUserEventTime = 0;
};

RunState& State()
{
    static RunState state;
    return state;
}

// Notes the time stamp of every key and button event, before any widget sees it.
class UserEventClock : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The windows' Close events, then the application's, once in a run that began: a run ended
// before its Open event has read or changed nothing to keep.
void CloseRun()
{
    RunState& state = State();
    if (!state.running || state.closed)
        return;
    state.closed = true;
    WindowRegistry::CloseAllForQuit();
    if (Application* application = CurrentApplication())
        application->Event_Close();
    state.running = false;
}

// The quit that Quit asked for, run on the loop once the calling handler has returned.
void FinishRun()
{
    // A test may have reset the run since the quit was asked for.
    if (!State().quitting)
        return;
    CloseRun();
    QCoreApplication::exit(State().exitCode);
}

// The write end of the pipe through which the signal handler reaches the loop.
volatile std::sig_atomic_t signalPipe = -1;

void WriteSignalToPipe(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    // A full pipe already holds a quit for the loop to read.
    const ssize_t written = ::write(signalPipe, &byte, 1);
    (void)written;
    errno = savedErrno;
}

// Caught rather than ignored: a write past the file-size limit then fails (and the save with
// it, leaving the earlier file) instead of ending the program, and the programs started from
// here still get the default action, since exec resets caught signals but not ignored ones.
void IgnoreFileSizeLimit(int) {}

// SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, kill) quit as the user's quit does:
// the handler only writes to a pipe, and the loop reads it and calls Quit. A signal that the
// program was started ignoring (nohup, a background job) stays ignored.
class SignalsThatQuit {
public:
    SignalsThatQuit()
    {
        if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        signalPipe = pipe_[1];
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char bytes[64];
            while (::read(pipe_[0], bytes, sizeof bytes) > 0) {}
            Quit(0);
        });
        for (std::size_t i = 0; i < quitting.size(); ++i) {
            ::sigaction(quitting[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN)
                Catch(quitting[i], &WriteSignalToPipe);
        }
        ::sigaction(SIGXFSZ, nullptr, &previousFileSizeLimit_);
        Catch(SIGXFSZ, &IgnoreFileSizeLimit);
    }

    ~SignalsThatQuit()
    {
        if (!notifier_)
            return;
        for (std::size_t i = 0; i < quitting.size(); ++i)
            ::sigaction(quitting[i], &previous_[i], nullptr);
        ::sigaction(SIGXFSZ, &previousFileSizeLimit_, nullptr);
        notifier_.reset();
        signalPipe = -1;
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }

    SignalsThatQuit(const SignalsThatQuit&) = delete;
    SignalsThatQuit& operator=(const SignalsThatQuit&) = delete;

private:
    static constexpr std::array<int, 3> quitting{SIGTERM, SIGINT, SIGHUP};

    static void Catch(int signalNumber, void (*handler)(int))
    {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
    }

    std::array<int, 2> pipe_{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, 3> previous_{};
    struct sigaction previousFileSizeLimit_ {};
};

QtMessageHandler previousMessageHandler = nullptr;

// Qt's X11 platform ends the process with exit(1) as soon as it has logged that the connection
// to the X server broke (the server went away with the session). The run's Close events save
// the settings first, while Qt still stands; the process then ends with Qt's code, before any
// static destructor meets a toolkit that has lost its display.
void EndRunOnDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    previousMessageHandler(type, context, message);
    static bool ending = false;
    if (type != QtWarningMsg || ending || QThread::currentThread() != qApp->thread()
        || !message.startsWith(QStringLiteral("The X11 connection broke")))
        return;
    ending = true;
    CloseRun();
    std::fflush(nullptr);
    std::_Exit(1);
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

FolderItem Application::ExecutableFile() const { return Bundle::ExecutableFile(); }

QString Application::ShortVersion() const
{
    const auto contents = BundleLayout::ContentsOf(Bundle::ExecutableFile());
    if (!contents)
        return {};
    return BundleLayout::InfoPlistText(*contents, QStringLiteral("CFBundleShortVersionString"));
}

void RegisterApplication(std::unique_ptr<Application> application) { State().application = std::move(application); }

Application* CurrentApplication() { return State().application.get(); }

int RunApplication(int argc, char** argv, const std::function<void()>& startup)
{
    // Qt would abort with a core dump, after lines about its plug-ins.
    if (const auto problem = XDisplayProblem(argc, argv)) {
        const std::string_view path = argc > 0 ? argv[0] : "";
        const std::string_view program = path.substr(path.rfind('/') + 1);
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), problem->c_str());
        return 1;
    }
    QApplication qtApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    previousMessageHandler = qInstallMessageHandler(&EndRunOnDisplayLoss);
    const SignalsThatQuit signalsThatQuit;
    UserEventClock clock;
    qtApplication.installEventFilter(&clock);
    startup();
    QTimer::singleShot(0, [] {
        // A quit asked for before the run began (a signal at once) ends it unbegun.
        if (State().quitting)
            return;
        State().running = true;
        if (Application* application = CurrentApplication())
            application->Event_Open();
        if (!State().quitting)
            WindowRegistry::OpenPendingWindows();
    });
    const int code = QApplication::exec();
    // The loop also ends without Quit: the session manager's quit closes the windows and ends
    // it, and only the application's Close event saves the settings.
    CloseRun();
    ForgetRun();
    (void)qInstallMessageHandler(previousMessageHandler);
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

bool Quitting() { return State().quitting; }

bool ApplicationRunning() { return State().running; }

unsigned long LastUserEventTime() { return State().lastUserEventTime; }

void ForgetRun()
{
    WindowRegistry::DestroyAll();
    State() = RunState{};
}
