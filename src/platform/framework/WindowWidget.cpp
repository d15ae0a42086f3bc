#include "WindowWidget.h"

#include "CHandle.h"
#include "Window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int resizeSettleMilliseconds = 200;

xcb_atom_t InternedAtom(xcb_connection_t* connection, const char* name)
{
    const CHandle<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Qt's X11 platform names a window without a title after the program; its names are set to
// nothing here, after Qt has written them. Other platforms keep what Qt shows.
void ClearX11Title(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const xcb_atom_t netName = InternedAtom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = InternedAtom(connection, "UTF8_STRING");
    const auto id = static_cast<xcb_window_t>(window.winId());
    (void)xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        (void)xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, nullptr);
    xcb_flush(connection);
}
} // namespace

WindowWidget::WindowWidget(Window& owner) : owner_(owner)
{
    resizeEnded_.setSingleShot(true);
    resizeEnded_.setInterval(resizeSettleMilliseconds);
    connect(&resizeEnded_, &QTimer::timeout, this, [this] { owner_.WindowSystemResizeEnded({}); });
}

void WindowWidget::SetTitle(const QString& title)
{
    setWindowTitle(title);
    if (title.isEmpty() && testAttribute(Qt::WA_WState_Created))
        ClearX11Title(*this);
}

void WindowWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The native window is made by now, with Qt's names on it, and not yet mapped.
    if (windowTitle().isEmpty())
        ClearX11Title(*this);
}

void WindowWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (event->spontaneous())
        owner_.WindowSystemMoved({});
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    owner_.FollowSize({});
    // A size that the code set is no resize by the user: only the window system's are.
    if (event->spontaneous()) {
        owner_.WindowSystemResized({});
        resizeEnded_.start();
    }
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The close box asks; the framework's Close decides and ends the instance itself. A window
    // without a close box is left only by its own buttons, whatever the window manager asks.
    event->ignore();
    if (owner_.HasCloseButton())
        owner_.Close();
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    // Qt presses a default button only inside its own dialogs; our windows are plain widgets.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && owner_.PressDefaultButton({}))
        return;
    QWidget::keyPressEvent(event);
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    owner_.WindowSystemPainted({});
}
