#pragma once

class QMouseEvent;

// True while a mouse-down handler runs for a contextual click: the right button, or the left
// button with Control held.
bool IsContextualClick();

// Marks the mouse press being handled, for IsContextualClick.
class ContextualClickScope {
public:
    explicit ContextualClickScope(const QMouseEvent& event);
    ContextualClickScope(const ContextualClickScope&) = delete;
    ContextualClickScope& operator=(const ContextualClickScope&) = delete;
    ~ContextualClickScope();

private:
    bool previous_;
};
