#include "AppleEvent.h"

#include "Application.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace {

const QString FinderIdentifier = QStringLiteral("com.apple.finder");
const QString FileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString FileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
const QString DirectObject = QStringLiteral("----");
constexpr int AnswerTimeoutMs = 5000;

AppleEventSender& TestSender()
{
    static AppleEventSender sender;
    return sender;
}

bool IsEvent(const AppleEvent& event, QStringView eventClass, QStringView eventID)
{
    return event.EventClass() == eventClass && event.EventID() == eventID;
}

// The object path of an application on the bus: its identifier with "." as "/" and, as
// the desktop entry rules say, "-" as "_".
QString ObjectPathOf(const QString& identifier)
{
    QString path = u'/' + identifier;
    path.replace(u'.', u'/').replace(u'-', u'_');
    return path;
}

bool Call(const QString& service, const QString& path, const QString& interface,
          const QString& method, const QVariantList& arguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, AnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// True when some process owns the name or the bus can start one for it.
bool HasProvider(const QString& service)
{
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    if (bus->isServiceRegistered(service).value())
        return true;
    return bus->activatableServiceNames().value().contains(service);
}

// The file manager offers no Application interface: it comes forward by the startup id that
// its reveal carried, so there is nothing more to send.
bool Activate(const QString& target)
{
    if (target == FinderIdentifier)
        return HasProvider(FileManagerService);
    return Call(target, ObjectPathOf(target), ApplicationInterface, QStringLiteral("Activate"),
                {QVariantMap()});
}

// What lets the window manager bring the file manager forward: a startup id whose "_TIME" is
// the time of the user's action that asked for it. "" before any action: no activation then.
QString StartupId()
{
    const unsigned long time = LastUserEventTime();
    if (time == 0)
        return {};
    static unsigned sequence = 0;
    return QStringLiteral("QuilletAI-%1-%2_TIME%3").arg(QCoreApplication::applicationPid()).arg(++sequence).arg(time);
}

// Without a file manager on the bus, the item's folder opens with the desktop's default
// application, which is as near to a reveal as the desktop comes.
bool Reveal(const FolderItem& item)
{
    if (!HasProvider(FileManagerService)) {
        const auto folder = item.Parent();
        return folder && folder->Launch();
    }
    return Call(FileManagerService, FileManagerPath, FileManagerService, QStringLiteral("ShowItems"),
                {QStringList{item.URLPath()}, StartupId()});
}

bool SendOnBus(const AppleEvent& event)
{
    if (IsEvent(event, u"misc", u"actv"))
        return Activate(event.Target());
    if (IsEvent(event, u"misc", u"slct") && event.Target() == FinderIdentifier) {
        const auto item = event.FolderItemParam(DirectObject);
        return item && Reveal(*item);
    }
    return false;
}

} // namespace

AppleEvent::AppleEvent(QString eventClass, QString eventID, QString targetBundleID)
    : eventClass_(std::move(eventClass)), eventID_(std::move(eventID)), target_(std::move(targetBundleID))
{
}

void AppleEvent::FolderItemParam(const QString& keyword, const FolderItem& item)
{
    folderItems_.insert_or_assign(keyword, item);
}

std::optional<FolderItem> AppleEvent::FolderItemParam(const QString& keyword) const
{
    const auto found = folderItems_.find(keyword);
    if (found == folderItems_.end())
        return std::nullopt;
    return found->second;
}

bool AppleEvent::Send() const
{
    if (TestSender())
        return TestSender()(*this);
    return SendOnBus(*this);
}

void SetAppleEventSenderForTesting(AppleEventSender sender)
{
    TestSender() = std::move(sender);
}
