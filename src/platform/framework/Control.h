#pragma once

#include "Badge.h"

#include <QString>

#include <functional>

class QWidget;
class Window;

// A control placed in a window or in another control. Its bounds are relative to its parent.
// A locked edge keeps its distance from the same edge of the parent when the parent resizes.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const QString& Name() const { return name_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    void SetLocks(bool left, bool top, bool right, bool bottom);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const;

    // Repaints the control soon, over its erased background.
    void Refresh(bool eraseBackground = true);

    // Fires once, when the window opens, before the window's own Open event.
    std::function<void(Control&)> Open;

    QWidget& Widget() const { return *widget_; }

    // For the window: the parent's size changed, so the locked edges follow.
    void FollowParentSize(Badge<Window>);
    // For the window: the control's name and its place among the window's controls.
    void SetName(const QString& name, Badge<Window>) { name_ = name; }

protected:
    // The widget belongs to its Qt parent; the control only steers it.
    explicit Control(QWidget* widget);

private:
    void RememberEdgeDistances();

    QWidget* widget_;
    QString name_;
    bool visible_ = true;
    bool lockLeft_ = true;
    bool lockTop_ = true;
    bool lockRight_ = false;
    bool lockBottom_ = false;
    int rightDistance_ = 0;
    int bottomDistance_ = 0;
};
