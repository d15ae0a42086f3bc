#include "X11ProcessSource.h"

#include "CHandle.h"
#include "LinkTarget.h"
#include "ProcessDescriptor.h"

#include <QAbstractNativeEventFilter>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <set>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class T>
using XcbReply = CHandle<T>;

// The reply with its error taken here, so that a window gone meanwhile is only an empty answer,
// not an error event for Qt to report.
template <class Reply, class Cookie>
XcbReply<Reply> ReplyOf(Reply* (*read)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* connection,
                        Cookie cookie)
{
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> reply(read(connection, cookie, &error));
    std::free(error);
    return reply;
}
using DirectoryHandle = CHandle<DIR, ::closedir>;

constexpr std::uint32_t InputHintFlag = 1;
constexpr std::uint32_t SourceIndicationPager = 2;

// The X server that a display name ("[protocol/][host]:number[.screen]") names, as its host
// ("" for this machine) and display number; nothing when the text is no display name.
std::optional<std::pair<QByteArray, int>> ServerOf(const QByteArray& name)
{
    // Given no name, xcb would read this process's DISPLAY instead.
    if (name.isEmpty())
        return std::nullopt;
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(name.constData(), &host, &display, &screen))
        return std::nullopt;
    QByteArray hostName(host);
    std::free(host);
    if (hostName == "unix")
        hostName.clear();
    return std::pair{hostName.toLower(), display};
}

// The DISPLAY of the process's environment; "" when it names none or cannot be read (another
// user's).
QByteArray DisplayInEnvironment(ProcessId process)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray environment = file.readAll();
    constexpr QByteArrayView key = "DISPLAY=";
    for (qsizetype start = 0; start < environment.size();) {
        qsizetype end = environment.indexOf('\0', start);
        if (end < 0)
            end = environment.size();
        const QByteArrayView entry = QByteArrayView(environment).sliced(start, end - start);
        if (entry.startsWith(key))
            return entry.sliced(key.size()).toByteArray();
        start = end + 1;
    }
    return {};
}

// A /proc entry's process id; nothing for the entries that name no process.
std::optional<ProcessId> ProcessOfEntry(std::string_view name)
{
    ProcessId process = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), process);
    if (error != std::errc() || end != name.data() + name.size() || process <= 0)
        return std::nullopt;
    return process;
}

} // namespace

bool SameDisplay(const QByteArray& a, const QByteArray& b)
{
    const auto server = ServerOf(a);
    return server && server == ServerOf(b);
}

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
        resourcesReady_ = ResourceExtensionReady();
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
        if (!xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &window, nullptr)
            || window == XCB_WINDOW_NONE)
            return std::nullopt;
        return window;
    }

    // The processes that own the windows, in the same order: the one each window names, else
    // the one the X server knows as its client's, else UnknownProcess.
    std::vector<ProcessId> OwnersOf(const std::vector<xcb_window_t>& windows)
    {
        std::vector<xcb_get_property_cookie_t> cookies;
        cookies.reserve(windows.size());
        for (xcb_window_t window : windows)
            cookies.push_back(xcb_ewmh_get_wm_pid(&ewmh_, window));
        std::vector<ProcessId> owners;
        owners.reserve(windows.size());
        for (std::size_t i = 0; i < windows.size(); ++i) {
            std::uint32_t pid = 0;
            xcb_generic_error_t* error = nullptr;
            const bool named = xcb_ewmh_get_wm_pid_reply(&ewmh_, cookies[i], &pid, &error) && pid != 0;
            std::free(error);
            owners.push_back(named ? static_cast<ProcessId>(pid) : ClientProcessOf(windows[i]));
        }
        return owners;
    }

    // The managed top-level windows, bottom to top; empty when the window manager lists none.
    std::vector<xcb_window_t> ClientWindows()
    {
        XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_ewmh_get_client_list_stacking(&ewmh_, 0), nullptr));
        if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32)
            return {};
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_window_t);
        return std::vector<xcb_window_t>(windows, windows + count);
    }

    // False when the window says it never takes the keyboard focus (the palette).
    bool AcceptsFocus(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
        const auto reply = ReplyOf(xcb_get_property_reply, connection_, cookie);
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
        const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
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
    // The X Resource extension tells a client's process from any of its windows (1.2 and up).
    bool ResourceExtensionReady()
    {
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_res_id);
        if (!extension || !extension->present)
            return false;
        const auto version =
            ReplyOf(xcb_res_query_version_reply, connection_, xcb_res_query_version(connection_, 1, 2));
        return version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
    }

    // The local process of the client that made the window; UnknownProcess for a remote
    // client, one that has gone, or a server without the extension.
    ProcessId ClientProcessOf(xcb_window_t window)
    {
        if (!resourcesReady_)
            return UnknownProcess;
        const xcb_res_client_id_spec_t client{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto reply =
            ReplyOf(xcb_res_query_client_ids_reply, connection_, xcb_res_query_client_ids(connection_, 1, &client));
        if (!reply)
            return UnknownProcess;
        for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem;
             xcb_res_client_id_value_next(&ids)) {
            if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                && xcb_res_client_id_value_value_length(ids.data) >= 1)
                return static_cast<ProcessId>(*xcb_res_client_id_value_value(ids.data));
        }
        return UnknownProcess;
    }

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
    bool resourcesReady_ = false;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_timestamp_t lastTime_ = XCB_CURRENT_TIME;
    std::function<void()> activeChanged_;
    std::function<void()> clientsChanged_;
};

// Calls back once when its process ends.
class X11ProcessSource::ProcessWatch {
public:
    ProcessWatch(std::unique_ptr<ProcessDescriptor> descriptor, std::function<void()> ended)
        : descriptor_(std::move(descriptor)), notifier_(descriptor_->Descriptor(), QSocketNotifier::Read)
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this, ended = std::move(ended)] {
            notifier_.setEnabled(false);
            ended();
        });
    }
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;
    ~ProcessWatch() { notifier_.setEnabled(false); }

    // Null when the process is gone or pidfds are not available.
    static std::unique_ptr<ProcessWatch> Open(ProcessId process, std::function<void()> ended)
    {
        auto descriptor = std::make_unique<ProcessDescriptor>(static_cast<pid_t>(process));
        if (!descriptor->Valid())
            return nullptr;
        return std::make_unique<ProcessWatch>(std::move(descriptor), std::move(ended));
    }

private:
    std::unique_ptr<ProcessDescriptor> descriptor_;
    QSocketNotifier notifier_; // after the descriptor, so that it goes first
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

// Our own user's processes that belong to our display: their environment names it, or a
// window of theirs is on it. Another desktop's host is no host of ours.
std::vector<ProcessId> X11ProcessSource::Processes()
{
    const ProcessId self = CurrentProcess();
    const QByteArray display = qgetenv("DISPLAY");
    const std::set<ProcessId> windowOwners = WindowOwners();
    std::vector<ProcessId> processes;
    const DirectoryHandle proc(::opendir("/proc"));
    if (!proc)
        return processes;
    const uid_t user = ::geteuid();
    const auto ofThisSession = [&](ProcessId process, const char* entry) {
        struct stat info {};
        if (::fstatat(::dirfd(proc.get()), entry, &info, 0) != 0 || info.st_uid != user)
            return false;
        return windowOwners.count(process) != 0 || SameDisplay(DisplayInEnvironment(process), display);
    };
    while (const dirent* entry = ::readdir(proc.get())) {
        const auto process = ProcessOfEntry(entry->d_name);
        if (process && (*process == self || ofThisSession(*process, entry->d_name)))
            processes.push_back(*process);
    }
    std::sort(processes.begin(), processes.end());
    return processes;
}

std::optional<ProcessId> X11ProcessSource::FrontProcess()
{
    if (!desktop_)
        return std::nullopt;
    const auto window = desktop_->ActiveWindow();
    if (!window)
        return std::nullopt;
    return desktop_->OwnersOf({*window}).front();
}

ProcessId X11ProcessSource::CurrentProcess() { return static_cast<ProcessId>(::getpid()); }

QString X11ProcessSource::ExecutablePath(ProcessId process)
{
    return LinkTarget(QStringLiteral("/proc/%1/exe").arg(process));
}

bool X11ProcessSource::BringToFront(ProcessId process)
{
    if (!desktop_ || process == UnknownProcess)
        return false;
    bool brought = false;
    // Bottom to top, so that the process's topmost window ends up active.
    const std::vector<xcb_window_t> windows = desktop_->ClientWindows();
    const std::vector<ProcessId> owners = desktop_->OwnersOf(windows);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (owners[i] == process && desktop_->AcceptsFocus(windows[i])) {
            desktop_->RequestActivation(windows[i]);
            brought = true;
        }
    }
    return brought;
}

// A zombie has ended too, although it is not yet reaped.
bool X11ProcessSource::HasEnded(ProcessId process)
{
    const ProcessDescriptor descriptor(static_cast<pid_t>(process));
    if (!descriptor.Valid())
        return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
    return descriptor.Ended();
}

void X11ProcessSource::StartWatching()
{
    if (!desktop_)
        return;
    desktop_->WatchRoot([this] { Later([this] { FrontMayHaveChanged(); }); },
                        [this] { Later([this] { WatchWindowOwners(); }); });
    WatchWindowOwners();
    // The application in front when listening starts counts as a switch to it: starting this
    // program does not bring it to the front, so no change may follow for a host already there.
    Later([this] { FrontMayHaveChanged(); });
}

void X11ProcessSource::Later(std::function<void()> step) { QTimer::singleShot(0, &context_, std::move(step)); }

std::set<ProcessId> X11ProcessSource::WindowOwners()
{
    if (!desktop_)
        return {};
    std::set<ProcessId> owners;
    for (ProcessId owner : desktop_->OwnersOf(desktop_->ClientWindows())) {
        if (owner != UnknownProcess)
            owners.insert(owner);
    }
    return owners;
}

void X11ProcessSource::WatchWindowOwners()
{
    const ProcessId self = CurrentProcess();
    for (ProcessId owner : WindowOwners()) {
        if (owner == self || watches_.count(owner))
            continue;
        if (auto watch = ProcessWatch::Open(owner, [this, owner] { Later([this, owner] { ProcessEnded(owner); }); }))
            watches_.emplace(owner, std::move(watch));
    }
}

void X11ProcessSource::ProcessEnded(ProcessId process)
{
    watches_.erase(process);
    WindowOwnerEnded(process);
}
