#include "TabOrder.h"

#include "Control.h"

#include <QWidget>

#include <algorithm>

void SetTabOrder(std::vector<std::pair<Control*, int>> controlsWithTabIndex)
{
    std::stable_sort(controlsWithTabIndex.begin(), controlsWithTabIndex.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // A widget that takes no focus (a rule, a label) would only break the chain.
    QWidget* previous = nullptr;
    for (const auto& [control, tabIndex] : controlsWithTabIndex) {
        QWidget* widget = &control->Widget();
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
