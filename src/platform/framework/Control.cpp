#include "Control.h"

#include <QWidget>

Control::Control(QWidget* widget) : widget_(widget)
{
    // A click on a control is that control's alone: Qt would hand one that the control leaves
    // to the control beneath it, a double-click on the tab bar's label to the tab bar.
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    widget_->show();
}

Control::~Control() = default;

int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }

void Control::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void Control::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void Control::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void Control::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    RememberEdgeDistances();
}

void Control::SetLocks(bool left, bool top, bool right, bool bottom)
{
    lockLeft_ = left;
    lockTop_ = top;
    lockRight_ = right;
    lockBottom_ = bottom;
    RememberEdgeDistances();
}

void Control::RememberEdgeDistances()
{
    const QWidget* parent = widget_->parentWidget();
    if (!parent)
        return;
    rightDistance_ = parent->width() - (Left() + Width());
    bottomDistance_ = parent->height() - (Top() + Height());
}

void Control::FollowParentSize(Badge<Window>)
{
    const QWidget* parent = widget_->parentWidget();
    if (!parent)
        return;
    QRect bounds = widget_->geometry();
    if (lockRight_ && lockLeft_)
        bounds.setWidth(std::max(parent->width() - bounds.left() - rightDistance_, 0));
    else if (lockRight_)
        bounds.moveLeft(parent->width() - bounds.width() - rightDistance_);
    if (lockBottom_ && lockTop_)
        bounds.setHeight(std::max(parent->height() - bounds.top() - bottomDistance_, 0));
    else if (lockBottom_)
        bounds.moveTop(parent->height() - bounds.height() - bottomDistance_);
    widget_->setGeometry(bounds);
}

void Control::SetVisible(bool visible)
{
    visible_ = visible;
    widget_->setVisible(visible);
}

bool Control::Enabled() const { return widget_->isEnabled(); }

void Control::Refresh(bool /*eraseBackground*/)
{
    // Qt's widgets always paint over their erased background.
    widget_->update();
}
