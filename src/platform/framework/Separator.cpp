/*
 * Makes a sunken horizontal line from a QFrame and gives it to Control.
 */
#include "Separator.h"

#include <QFrame>

namespace {
QFrame* MakeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}
} // namespace

Separator::Separator(QWidget* parent) : Control(MakeRule(parent)) {}
