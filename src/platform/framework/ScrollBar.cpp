/*
 * Wraps a vertical QScrollBar as a Control and reports each change of its value through
 * ValueChanged.
 */
#include "ScrollBar.h"

#include <QScrollBar>

ScrollBar::ScrollBar(QWidget* parent) : Control(new QScrollBar(Qt::Vertical, parent))
{
    // Qt signals changes made by code as well as by the user, so SetValue with a new value also
    // calls the handler, as does a new limit that forces the value to move.
    QObject::connect(&Bar(), &QScrollBar::valueChanged, [this] {
        if (ValueChanged)
            ValueChanged(*this);
    });
}

QScrollBar& ScrollBar::Bar() const { return static_cast<QScrollBar&>(Widget()); }

int ScrollBar::Maximum() const { return Bar().maximum(); }
int ScrollBar::Value() const { return Bar().value(); }
void ScrollBar::SetMinimum(int minimum) { Bar().setMinimum(minimum); }
void ScrollBar::SetMaximum(int maximum) { Bar().setMaximum(maximum); }
void ScrollBar::SetValue(int value) { Bar().setValue(value); }
void ScrollBar::SetLineStep(int step) { Bar().setSingleStep(step); }
void ScrollBar::SetPageStep(int step) { Bar().setPageStep(step); }
// Without tracking, the value changes only when the thumb is released.
void ScrollBar::SetLiveScroll(bool live) { Bar().setTracking(live); }
void ScrollBar::SetAcceptFocus(bool accept) { Bar().setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus); }
