#include "X11ProcessSource.h"

#include <QAbstractNativeEventFilter>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

struct WindowsReplyWiper {
    void operator()(xcb_ewmh_get_windows_reply_t* reply) const
    {
        xcb_ewmh_get_windows_reply_wipe(reply);
        delete reply;
    }
};
using WindowsReply = std::unique_ptr<xcb_ewmh_get_windows_reply_t, WindowsReplyWiper>;

constexpr std::uint32_t InputHintFlag = 1;
constexpr std::uint32_t SourceIndicationPager = 2;

} // namespace

// What the source needs of the X server: Qt's connection, the EWMH atoms, and an event
// filter that sees the root window's property changes and the last event time.
class X11ProcessSource::Desktop : public QAbstractNativeEventFilter {
public:
    explicit Desktop(xcb_connection_t* connection) : connection_(connection)
    {
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
        atomsReady_ = xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr) != 0;
        if (atomsReady_)
            root_ = ewmh_.screens[0]->root;
        qGuiApp->installNativeEventFilter(this);
    }
    ~Desktop() override
    {
        if (atomsReady_)
            xcb_ewmh_connection_wipe(&ewmh_);
    }

    bool Ready() const { return atomsReady_; }

    // Nothing when no window is active.
    std::optional<xcb_window_t> ActiveWindow()
    {
        xcb_window_t window = XCB_WINDOW_NONE;
        if (!xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0),
                                              &window, nullptr)
            || window == XCB_WINDOW_NONE)
            return std::nullopt;
        return window;
    }

    // Nothing when the window does not name its process.
    std::optional<ProcessId> OwnerOf(xcb_window_t window)
    {
        std::uint32_t pid = 0;
        if (!xcb_ewmh_get_wm_pid_reply(&ewmh_, xcb_ewmh_get_wm_pid(&ewmh_, window), &pid, nullptr)
            || pid == 0)
            return std::nullopt;
        return static_cast<ProcessId>(pid);
    }

    // The managed top-level windows, bottom to top; empty when the window manager lists none.
    std::vector<xcb_window_t> ClientWindows()
    {
        WindowsReply reply(new xcb_ewmh_get_windows_reply_t{});
        if (!xcb_ewmh_get_client_list_stacking_reply(
                &ewmh_, xcb_ewmh_get_client_list_stacking(&ewmh_, 0), reply.get(), nullptr)) {
            reply.release();
            return {};
        }
        return std::vector<xcb_window_t>(reply->windows, reply->windows + reply->windows_len);
    }

    // False when the window says it never takes the keyboard focus (the palette).
    bool AcceptsFocus(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_HINTS,
                                             XCB_ATOM_WM_HINTS, 0, 9);
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 8)
            return true;
        const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return !(hints[0] & InputHintFlag) || hints[1] != 0;
    }

    void RequestActivation(xcb_window_t window)
    {
        xcb_ewmh_request_change_active_window(&ewmh_, 0, window,
                                              static_cast<xcb_ewmh_client_source_type_t>(SourceIndicationPager),
                                              lastTime_, XCB_WINDOW_NONE);
        xcb_flush(connection_);
    }

    // Adds the root's property changes to what Qt already asked the server for.
    void WatchRoot(std::function<void()> activeChanged, std::function<void()> clientsChanged)
    {
        activeChanged_ = std::move(activeChanged);
        clientsChanged_ = std::move(clientsChanged);
        const auto cookie = xcb_get_window_attributes(connection_, root_);
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, cookie, nullptr));
        const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0)
            | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            lastTime_ = reinterpret_cast<const xcb_key_press_event_t*>(event)->time;
            break;
        case XCB_PROPERTY_NOTIFY:
            PropertyChanged(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void PropertyChanged(const xcb_property_notify_event_t& event)
    {
        // A property change is a server time no older than the last user event, so a
        // request stamped with it is never refused as stale.
        lastTime_ = std::max(lastTime_, event.time);
        if (event.window != root_)
            return;
        if (event.atom == ewmh_._NET_ACTIVE_WINDOW && activeChanged_)
            activeChanged_();
        else if (event.atom == ewmh_._NET_CLIENT_LIST && clientsChanged_)
            clientsChanged_();
    }

    xcb_connection_t* connection_;
    xcb_ewmh_connection_t ewmh_{};
    bool atomsReady_ = false;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_timestamp_t lastTime_ = XCB_CURRENT_TIME;
    std::function<void()> activeChanged_;
    std::function<void()> clientsChanged_;
};

// A pidfd that becomes readable when its process ends.
class X11ProcessSource::ProcessWatch {
public:
    ProcessWatch(int descriptor, std::function<void()> ended)
        : descriptor_(descriptor), notifier_(descriptor, QSocketNotifier::Read)
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this, ended] {
            notifier_.setEnabled(false);
            ended();
        });
    }
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;
    ~ProcessWatch()
    {
        notifier_.setEnabled(false);
        ::close(descriptor_);
    }

    // Null when the process is gone or pidfds are not available.
    static std::unique_ptr<ProcessWatch> Open(ProcessId process, std::function<void()> ended)
    {
        const long descriptor = ::syscall(SYS_pidfd_open, static_cast<pid_t>(process), 0);
        if (descriptor < 0)
            return nullptr;
        return std::make_unique<ProcessWatch>(static_cast<int>(descriptor), std::move(ended));
    }

private:
    int descriptor_;
    QSocketNotifier notifier_;
};

X11ProcessSource::X11ProcessSource()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        desktop_ = std::make_unique<Desktop>(x11->connection());
        if (!desktop_->Ready())
            desktop_.reset();
    }
}

X11ProcessSource::~X11ProcessSource() = default;

std::vector<ProcessId> X11ProcessSource::Processes()
{
    std::vector<ProcessId> processes;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool isNumber = false;
        const ProcessId process = name.toLongLong(&isNumber);
        if (isNumber && process > 0)
            processes.push_back(process);
    }
    std::sort(processes.begin(), processes.end());
    return processes;
}

std::optional<ProcessId> X11ProcessSource::FrontProcess()
{
    if (!desktop_)
        return std::nullopt;
    const auto window = desktop_->ActiveWindow();
    return window ? desktop_->OwnerOf(*window) : std::nullopt;
}

ProcessId X11ProcessSource::CurrentProcess()
{
    return static_cast<ProcessId>(::getpid());
}

QString X11ProcessSource::ExecutablePath(ProcessId process)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(process)).symLinkTarget();
}

bool X11ProcessSource::BringToFront(ProcessId process)
{
    if (!desktop_)
        return false;
    bool brought = false;
    // Bottom to top, so that the process's topmost window ends up active.
    for (xcb_window_t window : desktop_->ClientWindows()) {
        if (desktop_->OwnerOf(window) == process && desktop_->AcceptsFocus(window)) {
            desktop_->RequestActivation(window);
            brought = true;
        }
    }
    return brought;
}

void X11ProcessSource::StartWatching()
{
    if (!desktop_)
        return;
    desktop_->WatchRoot([this] { Later([this] { CheckFront(); }); },
                        [this] { Later([this] { WatchWindowOwners(); }); });
    WatchWindowOwners();
    // The application in front when listening starts counts as a switch to it: starting this
    // program does not bring it to the front, so no change may follow for a host already there.
    Later([this] { CheckFront(); });
}

void X11ProcessSource::Later(std::function<void()> step)
{
    QTimer::singleShot(0, &context_, std::move(step));
}

// Several windows of one application becoming active in turn are no application switch.
void X11ProcessSource::CheckFront()
{
    const std::optional<ProcessId> front = FrontProcess();
    if (deliveredFront_ && *deliveredFront_ == front)
        return;
    deliveredFront_ = front;
    DeliverSwitched(front);
}

void X11ProcessSource::WatchWindowOwners()
{
    const ProcessId self = CurrentProcess();
    for (xcb_window_t window : desktop_->ClientWindows()) {
        const auto owner = desktop_->OwnerOf(window);
        if (!owner || *owner == self || watches_.count(*owner))
            continue;
        const ProcessId process = *owner;
        if (auto watch = ProcessWatch::Open(process, [this, process] { Later([this, process] { ProcessEnded(process); }); }))
            watches_.emplace(process, std::move(watch));
    }
}

void X11ProcessSource::ProcessEnded(ProcessId process)
{
    watches_.erase(process);
    DeliverTerminated(process);
}
