#pragma once

#include "Control.h"

#include <functional>

class QScrollBar;

// A vertical scroll bar.
class ScrollBar : public Control {
public:
    explicit ScrollBar(QWidget* parent);

    int Maximum() const;
    int Value() const;
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    void SetValue(int value);
    void SetLineStep(int step);
    void SetPageStep(int step);
    // Live scroll: the value changes while the thumb is dragged.
    void SetLiveScroll(bool live);
    void SetAcceptFocus(bool accept);

    std::function<void(ScrollBar&)> ValueChanged;

private:
    QScrollBar& Bar() const;
};
