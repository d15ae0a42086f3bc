#include "LinuxDesktop.h"

#include "Bundle.h"
#include "FileName.h"
#include "ProcessDescriptor.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

QByteArray ArgumentOf(const CompiledScripts::Parameter& parameter)
{
    // A path keeps the bytes of names that are not UTF-8; the item must get those very bytes.
    if (const auto* text = std::get_if<QString>(&parameter))
        return FileNameBytes(*text);
    return QByteArray::number(std::get<std::int32_t>(parameter));
}

class FileActions {
public:
    FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions()
    {
        if (ok_)
            ::posix_spawn_file_actions_destroy(&actions_);
    }
    posix_spawn_file_actions_t* get() { return ok_ ? &actions_ : nullptr; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// Until the child ends the loop runs nested, so that the window system is still answered
// (repaints, pings) while no user input is taken. Left early (the run is ending), it leaves
// the child to itself rather than hold the end of the run.
void WaitFor(pid_t child)
{
    bool ended = true;
    const ProcessDescriptor descriptor(child);
    if (descriptor.Valid() && QCoreApplication::instance()) {
        ended = false;
        QEventLoop loop;
        QSocketNotifier notifier(descriptor.Descriptor(), QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&loop, &ended] {
            ended = true;
            loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    int status = 0;
    while (::waitpid(child, &status, ended ? 0 : WNOHANG) < 0 && errno == EINTR) {}
}

} // namespace

void LinuxDesktop::RunCompiledScript(const CompiledScripts::Call& call) { (void)RunItem(call); }

bool LinuxDesktop::RunItem(const CompiledScripts::Call& call)
{
    const auto resources = Bundle::Resources();
    if (!resources)
        return false;
    const QByteArray executable =
        FileNameBytes(resources->AbsolutePath() + QStringLiteral("/Scripts/") + QString::number(call.number));

    std::vector<QByteArray> arguments{executable};
    for (const CompiledScripts::Parameter& parameter : call.parameters)
        arguments.push_back(ArgumentOf(parameter));
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The item has no use for our input; it must not wait on a terminal.
    FileActions actions;
    if (actions.get())
        (void)::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);

    // The caller may just have hidden a window: let the window system see that before the wait.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::sync();

    pid_t child = 0;
    if (::posix_spawn(&child, executable.constData(), actions.get(), nullptr, argv.data(), environ) != 0)
        return false;
    WaitFor(child);
    return true;
}
