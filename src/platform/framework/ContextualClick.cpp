#include "ContextualClick.h"

#include <QMouseEvent>

namespace {
bool& Contextual()
{
    static bool contextual = false;
    return contextual;
}
} // namespace

bool IsContextualClick() { return Contextual(); }

ContextualClickScope::ContextualClickScope(const QMouseEvent& event) : previous_(Contextual())
{
    Contextual() = event.button() == Qt::RightButton
        || (event.button() == Qt::LeftButton && (event.modifiers() & Qt::ControlModifier));
}

ContextualClickScope::~ContextualClickScope() { Contextual() = previous_; }
