#include "Canvas.h"

#include "CanvasWidget.h"
#include "ContextualClick.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : Control(new CanvasWidget(parent, *this)) {}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(PictureRef picture)
{
    backdrop_ = std::move(picture);
    Widget().update();
}

CanvasWidget::CanvasWidget(QWidget* parent, Canvas& owner) : QWidget(parent), owner_(owner)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void CanvasWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (const PictureRef& backdrop = owner_.Backdrop())
        painter.drawImage(QPoint(0, 0), backdrop->Composited());
    if (owner_.Paint) {
        Graphics graphics(painter, width(), height());
        owner_.Paint(owner_, graphics);
    }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    const ContextualClickScope click(*event);
    const QPoint at = event->position().toPoint();
    if (!(owner_.MouseDown && owner_.MouseDown(owner_, at.x(), at.y())))
        QWidget::mousePressEvent(event);
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (owner_.DoubleClick)
        owner_.DoubleClick(owner_, at.x(), at.y());
    else
        QWidget::mouseDoubleClickEvent(event);
}
