#include "LinuxDesktop.h"

#include "AppleEvent.h"
#include "Application.h"
#include "LinkTarget.h"
#include "MenuItem.h"
#include "MessageDialog.h"
#include "Text.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVariantMap>

#include <map>

namespace {

const QString FinderIdentifier = QStringLiteral("com.apple.finder");
const QString FileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString FileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
const QString DirectObject = QStringLiteral("----");
constexpr int AnswerTimeoutMs = 5000;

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

QDBusMessage MethodCall(const QString& service, const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return call;
}

// Waits for the answer: for a call whose answer is read.
bool Call(const QDBusMessage& call)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.call(call, QDBus::Block, AnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// Waits for nothing: a target slow to answer would hold the event loop, and every paint with
// it, for an answer that nobody reads.
bool Post(const QDBusMessage& call)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.send(call);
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
    return Post(
        MethodCall(target, ObjectPathOf(target), ApplicationInterface, QStringLiteral("Activate"), {QVariantMap()}));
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

// The path's own bytes, percent-encoded: QUrl would take a text path for UTF-8.
bool OpenWithDefaultApplication(const FolderItem& item)
{
    return QDesktopServices::openUrl(QUrl::fromEncoded(item.URLPath().toLatin1(), QUrl::StrictMode));
}

// Without a file manager on the bus, the item's folder opens with the desktop's default
// application, which is as near to a reveal as the desktop comes.
bool Reveal(const FolderItem& item)
{
    if (!HasProvider(FileManagerService)) {
        const auto folder = item.Parent();
        return folder && OpenWithDefaultApplication(*folder);
    }
    return Call(MethodCall(FileManagerService, FileManagerPath, FileManagerService, QStringLiteral("ShowItems"),
                           {QStringList{item.URLPath()}, StartupId()}));
}

QMessageBox::Icon BoxIcon(int icon)
{
    switch (icon) {
    case MessageDialog::NoteIcon:
        return QMessageBox::Information;
    case MessageDialog::CautionIcon:
        return QMessageBox::Warning;
    case MessageDialog::StopIcon:
        return QMessageBox::Critical;
    case MessageDialog::QuestionIcon:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

FolderItem LinuxDesktop::ExecutableFile() { return FolderItem(LinkTarget(QStringLiteral("/proc/self/exe"))); }

// Qt lists the primary screen first.
std::vector<ScreenRect> LinuxDesktop::Screens()
{
    std::vector<ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const QRect available = screen->availableGeometry();
        screens.emplace_back(geometry.left(), geometry.top(), geometry.width(), geometry.height(),
                             DesktopRect{available.left(), available.top(), available.width(), available.height()});
    }
    return screens;
}

bool LinuxDesktop::SendAppleEvent(const AppleEvent& event)
{
    if (IsEvent(event, u"misc", u"actv"))
        return Activate(event.Target());
    if (IsEvent(event, u"misc", u"slct") && event.Target() == FinderIdentifier) {
        const auto item = event.FolderItemParam(DirectObject);
        return item && Reveal(*item);
    }
    return false;
}

MenuItem* LinuxDesktop::PopUpMenu(MenuItem& root, std::optional<QPoint> at)
{
    QMenu menu;
    std::vector<std::pair<QAction*, MenuItem*>> actions;
    for (int i = 0; i < root.Count(); ++i) {
        MenuItem* child = root.Item(i);
        if (child->IsSeparator())
            menu.addSeparator();
        else
            // An entry shows its text as it is: "&" marks no shortcut letter here.
            actions.emplace_back(menu.addAction(QString(child->Text()).replace(u'&', QStringLiteral("&&"))), child);
    }
    const QAction* chosen = menu.exec(at.value_or(QCursor::pos()));
    for (const auto& [action, item] : actions) {
        if (action == chosen)
            return item;
    }
    return nullptr;
}

MessageDialogButton* LinuxDesktop::ShowMessageDialog(MessageDialog& dialog)
{
    QMessageBox box;
    box.setWindowTitle(dialog.Title());
    box.setIcon(BoxIcon(dialog.Icon()));
    box.setTextFormat(Qt::PlainText);
    box.setText(LinesFromCarriageReturns(dialog.Message()));
    box.setInformativeText(LinesFromCarriageReturns(dialog.Explanation()));

    std::map<QAbstractButton*, MessageDialogButton*> buttons;
    const auto add = [&](MessageDialogButton& button, QMessageBox::ButtonRole role) {
        if (!button.Visible())
            return static_cast<QAbstractButton*>(nullptr);
        QAbstractButton* added = box.addButton(button.Caption(), role);
        buttons.emplace(added, &button);
        return added;
    };
    QAbstractButton* action = add(dialog.ActionButton(), QMessageBox::AcceptRole);
    add(dialog.AlternateActionButton(), QMessageBox::DestructiveRole);
    if (QAbstractButton* cancel = add(dialog.CancelButton(), QMessageBox::RejectRole))
        box.setEscapeButton(cancel);
    if (action)
        box.setDefaultButton(qobject_cast<QPushButton*>(action));

    (void)box.exec();
    const auto pressed = buttons.find(box.clickedButton());
    return pressed == buttons.end() ? nullptr : pressed->second;
}

void LinuxDesktop::ShowMsgBox(const QString& text)
{
    QMessageBox box;
    box.setText(LinesFromCarriageReturns(text));
    box.setTextFormat(Qt::PlainText);
    (void)box.exec();
}

void LinuxDesktop::ShowURL(const QString& url) { (void)QDesktopServices::openUrl(QUrl(url)); }

bool LinuxDesktop::OpenItem(const FolderItem& item) { return OpenWithDefaultApplication(item); }
