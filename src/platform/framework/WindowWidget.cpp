#include "WindowWidget.h"

#include "Window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>

namespace {
constexpr int resizeSettleMilliseconds = 200;
}

WindowWidget::WindowWidget(Window& owner) : owner_(owner)
{
    resizeEnded_.setSingleShot(true);
    resizeEnded_.setInterval(resizeSettleMilliseconds);
    connect(&resizeEnded_, &QTimer::timeout, this, [this] { owner_.WindowSystemResizeEnded(); });
}

void WindowWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (event->spontaneous())
        owner_.WindowSystemMoved();
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    owner_.FollowSize();
    // A size that the code set is no resize by the user: only the window system's are.
    if (event->spontaneous()) {
        owner_.WindowSystemResized();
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
    if (enter && owner_.PressDefaultButton())
        return;
    QWidget::keyPressEvent(event);
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    owner_.WindowSystemPainted();
}
