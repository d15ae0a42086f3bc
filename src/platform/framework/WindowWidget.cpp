#include "WindowWidget.h"

#include "Window.h"

#include <QCloseEvent>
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
    owner_.WindowSystemResized();
    if (event->spontaneous())
        resizeEnded_.start();
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    // The close box asks; the framework's Close decides and ends the instance itself.
    event->ignore();
    owner_.Close();
}
