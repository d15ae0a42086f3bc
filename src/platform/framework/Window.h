#pragma once

#include "Badge.h"
#include "WindowRegistry.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

class Control;
class MenuBar;
class QEventLoop;
class QWidget;
class WindowWidget;

// How a window is framed, in the framework's codes.
enum class WindowFrame {
    Document = 0,
    MovableModal = 1,
    // Floats above every application's windows and never becomes the active window.
    GlobalFloating = 7,
};

// Default places a movable modal window in the middle of the main screen, unless the code
// placed it, and leaves other windows to the window manager.
enum class WindowPlacement {
    Default = 0,
    MainScreen = 2,
};

// A window of the framework. Each window class has one implicit instance, made on first use
// by Implicit<T>() and ended by closing; the next use makes a new one. Making an instance
// runs Layout, then CreateControls, then (once the run has begun) the controls' and the
// window's Open events. Geometry is the content area's, in screen pixels.
class Window {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // The implicit instance of W, made on first use from the arguments; one made before is
    // answered as it is.
    template <class W, class... Args>
    static W& Implicit(Args&&... args);

    bool IsOpen() const { return opened_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Makes the window visible and brings it forward (and, unless it floats, activates it).
    void Show();
    // Runs the work once the window, shown, has been painted, so that the user sees it before
    // the work is done: at once when it is hidden or painted already, and at the latest half a
    // second after it was asked.
    void WhenPainted(std::function<void()> work);
    // Shows the window modally and returns once it has closed.
    void ShowModal();
    // Fires the Close event and ends the instance.
    void Close();

    int Top() const;
    int Left() const;
    int Width() const;
    int Height() const;
    void SetTop(int top);
    void SetLeft(int left);
    // Sizes set by code are not raised to the minimum size; the minimum binds the user only.
    void SetWidth(int width);
    void SetHeight(int height);

    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void SetMinWidth(int width);
    void SetMinHeight(int height);
    void SetMaxWidth(int width);
    void SetMaxHeight(int height);

    // Whether the user may resize the window.
    bool Resizable() const { return resizable_; }
    void SetResizable(bool resizable);

    void SetFrame(WindowFrame frame);
    void SetPlacement(WindowPlacement placement) { placement_ = placement; }
    void SetTitle(const QString& title);
    void SetCloseButton(bool hasCloseButton);
    bool HasCloseButton() const { return closeButton_; }
    void SetMenuBar(MenuBar* bar) { menuBar_ = bar; }
    MenuBar* GetMenuBar() const { return menuBar_; }

    // The control added under that name, or null.
    Control* ControlNamed(const QString& name) const;
    template <class C>
    C& ControlAs(const QString& name) const
    {
        return static_cast<C&>(*ControlNamed(name));
    }

    // The window's widget, for the framework's controls.
    QWidget& Widget() const;

    // Window events; the framework calls them, in the framework's order.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Moved() {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}

    // For the registry: the run has begun, or is ending.
    void OpenWindow();
    void CloseWindow(bool fireCloseEvent);
    // For the window's widget: Return pressed the default button; False when there is none.
    bool PressDefaultButton(Badge<WindowWidget>);
    // For the window's widget: its size changed, so the controls' locked edges follow.
    void FollowSize(Badge<WindowWidget>);
    // For the window's widget: the window system moved or resized it.
    void WindowSystemMoved(Badge<WindowWidget>);
    void WindowSystemResized(Badge<WindowWidget>);
    void WindowSystemResizeEnded(Badge<WindowWidget>);
    void WindowSystemPainted(Badge<WindowWidget>);

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}

    // Adds a control to the window under its name; parent is another control or the window.
    template <class C, class... Args>
    C& AddControl(const QString& name, Control* parent, Args&&... args)
    {
        auto control = std::make_unique<C>(ParentWidgetFor(parent), std::forward<Args>(args)...);
        C& added = *control;
        Adopt(name, std::move(control));
        return added;
    }

private:
    void Construct();
    QWidget* ParentWidgetFor(Control* parent) const;
    void Adopt(const QString& name, std::unique_ptr<Control> control);
    void ApplyFlags();
    void ApplySizeLimits(QSize target);
    void LayOutControls();
    enum class Rise { Centred, AsAlerts };
    void PlaceOnMainScreen(Rise rise);
    void RunWhenPainted();

    std::vector<std::unique_ptr<Control>> controls_;
    // Declared after the controls so that it goes first: the widgets die before their owners.
    std::unique_ptr<WindowWidget> widget_;
    QEventLoop* modalLoop_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    WindowFrame frame_ = WindowFrame::Document;
    WindowPlacement placement_ = WindowPlacement::Default;
    bool opened_ = false;
    bool closing_ = false;
    bool visible_ = true;
    // Shown, and not painted since.
    bool awaitingPaint_ = false;
    int timesShown_ = 0;
    std::vector<std::function<void()>> whenPainted_;
    bool resizable_ = true;
    bool closeButton_ = true;
    int minWidth_ = 64;
    int minHeight_ = 64;
    int maxWidth_ = 32000;
    int maxHeight_ = 32000;
    // The smallest size the code itself set, which the user's minimum must not undo.
    int codeWidth_ = 0;
    int codeHeight_ = 0;
};

template <class W, class... Args>
W& Window::Implicit(Args&&... args)
{
    if (Window* existing = WindowRegistry::Find(typeid(W)))
        return static_cast<W&>(*existing);
    auto window = std::make_unique<W>(std::forward<Args>(args)...);
    W& made = *window;
    WindowRegistry::Adopt(typeid(W), std::move(window));
    static_cast<Window&>(made).Construct();
    return made;
}
