/*
 * Runs a window's life from construction to release on top of a WindowWidget. Construct lays it
 * out, makes the controls and, if the application is running, opens it; opening fires the
 * handlers, places the window and leaves the first show to the event loop. The flags opened_ and
 * closing_ hold back move and resize events before opening and once closing has begun. Size
 * setters share ApplySizeLimits, and work that must wait for a paint is queued until the paint, a
 * hide or a timeout.
 */
#include "Window.h"

#include "Application.h"
#include "Control.h"
#include "PushButton.h"
#include "Screen.h"
#include "WindowWidget.h"

#include <QEventLoop>

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr int largestSize = 32000;
}

Window::Window() : widget_(std::make_unique<WindowWidget>(*this))
{
    widget_->resize(100, 100);
    ApplyFlags();
}

Window::~Window() = default;

void Window::Construct()
{
    Layout();
    CreateControls();
    ApplySizeLimits(widget_->size());
    if (ApplicationRunning())
        OpenWindow();
}

QWidget& Window::Widget() const { return *widget_; }

QWidget* Window::ParentWidgetFor(Control* parent) const { return parent ? &parent->Widget() : widget_.get(); }

// Takes ownership and keeps creation order, which LayOutControls depends on. Names are not checked
// for duplicates: ControlNamed finds the first.
void Window::Adopt(const QString& name, std::unique_ptr<Control> control)
{
    control->SetName(name, {});
    controls_.push_back(std::move(control));
}

Control* Window::ControlNamed(const QString& name) const
{
    const auto found =
        std::find_if(controls_.begin(), controls_.end(), [&](const auto& control) { return control->Name() == name; });
    return found == controls_.end() ? nullptr : found->get();
}

// Presses the first default button that is both enabled and visible, and returns false if there is
// none. It returns straight after Push, without touching the controls again, since the button's
// Action may close the window.
bool Window::PressDefaultButton(Badge<WindowWidget>)
{
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        if (button && button->Default() && button->Enabled() && button->Visible()) {
            button->Push();
            return true;
        }
    }
    return false;
}

void Window::OpenWindow()
{
    if (opened_)
        return;
    // Set before the handlers run, so that a Show or SetVisible inside them takes effect and a
    // nested call does not open the window twice.
    opened_ = true;
    for (const auto& control : controls_) {
        if (control->Open)
            control->Open(*control);
    }
    Event_Open();
    if (placement_ == WindowPlacement::MainScreen)
        PlaceOnMainScreen(Rise::AsAlerts);
    else if (frame_ == WindowFrame::MovableModal && !widget_->testAttribute(Qt::WA_Moved))
        PlaceOnMainScreen(Rise::Centred);
    // Mapped once the opening handler has returned, so that a ShowModal right after the
    // window is made shows it modal from the start.
    QTimer::singleShot(0, widget_.get(), [this] {
        // Checked when the timer fires, because the opening handler or later code may have hidden,
        // closed or already shown the window. The widget is the timer's context, so the call is
        // dropped if the widget is gone.
        if (visible_ && !closing_ && !widget_->isVisible())
            widget_->show();
    });
}

void Window::CloseWindow(bool fireCloseEvent)
{
    if (closing_)
        return;
    // Set before the event, so a Close called from Event_Close returns at once.
    closing_ = true;
    // A window that never opened gets no close event.
    if (fireCloseEvent && opened_)
        Event_Close();
    widget_->hide();
    // ShowModal returns once its loop ends and touches the window no more: the window may be
    // gone by then.
    if (QEventLoop* loop = std::exchange(modalLoop_, nullptr))
        loop->quit();
    // Must stay last, as nothing here may touch the window after its release.
    WindowRegistry::Release(*this);
}

void Window::Close() { CloseWindow(true); }

// Before opening, this only records the wish, which OpenWindow's timer then follows.
void Window::SetVisible(bool visible)
{
    visible_ = visible;
    if (!opened_ || closing_)
        return;
    // Only a real change from hidden to shown starts a wait for a paint, and each one gets its own
    // number for the timeout in WhenPainted.
    if (visible && !widget_->isVisible()) {
        awaitingPaint_ = true;
        ++timesShown_;
    }
    widget_->setVisible(visible);
    // A window hidden before its paint will not get one, so the waiting work runs now.
    if (!visible && std::exchange(awaitingPaint_, false))
        RunWhenPainted();
}

// Runs the work at once when no paint is pending; otherwise queues it for the paint.
void Window::WhenPainted(std::function<void()> work)
{
    if (!awaitingPaint_) {
        work();
        return;
    }
    whenPainted_.push_back(std::move(work));
    // A window manager may never show it; the work is not lost then.
    QTimer::singleShot(500, widget_.get(), [this, shown = timesShown_] {
        // The number ties the timeout to one showing: work queued during showing 3 leaves showing
        // 4 alone.
        if (shown != timesShown_ || !awaitingPaint_)
            return;
        awaitingPaint_ = false;
        RunWhenPainted();
    });
}

void Window::WindowSystemPainted(Badge<WindowWidget>)
{
    // The flag is cleared even with nothing queued, so later repaints of the same showing do
    // nothing here.
    if (!std::exchange(awaitingPaint_, false) || whenPainted_.empty())
        return;
    // After the paint has reached the screen, which this event's handling ends with.
    QTimer::singleShot(0, widget_.get(), [this] { RunWhenPainted(); });
}

void Window::RunWhenPainted()
{
    // The queue is emptied before the loop, so work that queues more work adds to a fresh list and
    // not to the one being walked.
    for (const auto& work : std::exchange(whenPainted_, {}))
        work();
}

void Window::Show()
{
    SetVisible(true);
    if (!opened_ || closing_)
        return;
    widget_->raise();
    // A floating window is raised but not activated, which leaves the focus where it was.
    if (frame_ != WindowFrame::GlobalFloating)
        widget_->activateWindow();
}

void Window::ShowModal()
{
    if (closing_)
        return;
    // Set before Show, because Qt applies a new modality only when a window is next shown.
    widget_->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // Blocks here while events go on being handled. CloseWindow ends the wait through modalLoop_;
    // hiding the window does not.
    loop.exec();
}

int Window::Top() const { return widget_->geometry().top(); }
int Window::Left() const { return widget_->geometry().left(); }
int Window::Width() const { return widget_->width(); }
int Window::Height() const { return widget_->height(); }

// Moves the window and keeps its size. Setting the geometry also marks the window as moved, so
// OpenWindow will not centre a modal window placed this way.
void Window::SetTop(int top)
{
    QRect bounds = widget_->geometry();
    bounds.moveTop(top);
    widget_->setGeometry(bounds);
}

void Window::SetLeft(int left)
{
    QRect bounds = widget_->geometry();
    bounds.moveLeft(left);
    widget_->setGeometry(bounds);
}

// A size alone is no position: a window that the code only sized is still placed by the
// framework or the window manager.
void Window::SetWidth(int width)
{
    // The requested width is kept apart from the one used: SetWidth(500) under a maximum of 300
    // records 500 and resizes to 300. Zero or less becomes 1.
    codeWidth_ = std::max(width, 1);
    const QSize size(std::min(codeWidth_, maxWidth_), widget_->height());
    // Must come before resize, which Qt would clamp to the old limits, above all to the fixed size
    // of a window that is not resizable.
    ApplySizeLimits(size);
    widget_->resize(size);
    LayOutControls();
}

void Window::SetHeight(int height)
{
    codeHeight_ = std::max(height, 1);
    const QSize size(widget_->width(), std::min(codeHeight_, maxHeight_));
    ApplySizeLimits(size);
    widget_->resize(size);
    LayOutControls();
}

void Window::SetMinWidth(int width)
{
    minWidth_ = width;
    ApplySizeLimits(widget_->size());
}

void Window::SetMinHeight(int height)
{
    minHeight_ = height;
    ApplySizeLimits(widget_->size());
}

void Window::SetMaxWidth(int width)
{
    maxWidth_ = std::min(width, largestSize);
    ApplySizeLimits(widget_->size());
}

void Window::SetMaxHeight(int height)
{
    maxHeight_ = std::min(height, largestSize);
    ApplySizeLimits(widget_->size());
}

void Window::SetResizable(bool resizable)
{
    resizable_ = resizable;
    ApplySizeLimits(widget_->size());
}

// Brings the widget's limits in line with the stored ones for a window of the target size. A
// window that is not resizable is pinned to that size; otherwise both limits are set anew, which
// also lifts an earlier pin.
void Window::ApplySizeLimits(QSize target)
{
    if (!resizable_) {
        widget_->setFixedSize(target);
        return;
    }
    // The minimum binds the user; a smaller size that the code set stays allowed.
    const int minimumWidth = std::min(minWidth_, codeWidth_ > 0 ? codeWidth_ : minWidth_);
    // With a minimum of 400, a height of 250 set by code lowers the limit to 250, while 600 leaves
    // it at 400. Zero means code set no height.
    const int minimumHeight = std::min(minHeight_, codeHeight_ > 0 ? codeHeight_ : minHeight_);
    // Capped by the target, so that raising the minimum does not enlarge the window by itself.
    widget_->setMinimumSize(std::min(minimumWidth, target.width()), std::min(minimumHeight, target.height()));
    widget_->setMaximumSize(std::max(maxWidth_, 1), std::max(maxHeight_, 1));
}

void Window::LayOutControls()
{
    // Parents come before their children in creation order, so each follows a settled parent.
    for (const auto& control : controls_)
        control->FollowParentSize({});
}

void Window::WindowSystemMoved(Badge<WindowWidget>)
{
    if (opened_ && !closing_)
        Event_Moved();
}

// Not held back by opened_, so controls follow the size even before the window opens.
void Window::FollowSize(Badge<WindowWidget>) { LayOutControls(); }

void Window::WindowSystemResized(Badge<WindowWidget>)
{
    if (opened_ && !closing_)
        Event_Resizing();
}

void Window::WindowSystemResizeEnded(Badge<WindowWidget>)
{
    if (opened_ && !closing_)
        Event_Resized();
}

void Window::SetFrame(WindowFrame frame)
{
    frame_ = frame;
    ApplyFlags();
}

void Window::SetTitle(const QString& title) { widget_->SetTitle(title); }

void Window::SetCloseButton(bool hasCloseButton)
{
    closeButton_ = hasCloseButton;
    ApplyFlags();
}

void Window::ApplyFlags()
{
    // The flags are built afresh each time from frame_ and closeButton_; CustomizeWindowHint turns
    // off Qt's default decorations, so only those named here are asked for.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton_)
        flags |= Qt::WindowCloseButtonHint;
    switch (frame_) {
    case WindowFrame::Document:
        flags |= Qt::Window;
        break;
    case WindowFrame::MovableModal:
        flags |= Qt::Dialog;
        break;
    case WindowFrame::GlobalFloating:
        // Clicking a window that accepts focus asks the window manager to activate it, and
        // the palette must never become the active window.
        flags |= Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
        widget_->setAttribute(Qt::WA_ShowWithoutActivating);
        break;
    }
    // setWindowFlags hides a visible widget, so it has to be shown again afterwards.
    const bool wasVisible = widget_->isVisible();
    widget_->setWindowFlags(flags);
    if (wasVisible)
        widget_->show();
}

void Window::PlaceOnMainScreen(Rise rise)
{
    const std::optional<ScreenRect> screen = MainScreen();
    // With no screen the window stays where it is.
    if (!screen)
        return;
    const QRect available(screen->available.left, screen->available.top, screen->available.width,
                          screen->available.height);
    QRect bounds = widget_->geometry();
    bounds.moveCenter(available.center());
    // Alert and about windows stand a little above the centre.
    if (rise == Rise::AsAlerts)
        bounds.moveTop(available.top() + (available.height() - bounds.height()) / 3);
    widget_->setGeometry(bounds);
}
