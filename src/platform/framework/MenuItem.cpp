#include "MenuItem.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {
MenuItem::PopUpHandler& TestHandler()
{
    static MenuItem::PopUpHandler handler;
    return handler;
}
} // namespace

MenuItem* MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

MenuItem* MenuItem::PopUp()
{
    return ShowAt(std::nullopt);
}

MenuItem* MenuItem::PopUp(int x, int y)
{
    return ShowAt(QPoint(x, y));
}

MenuItem* MenuItem::ShowAt(std::optional<QPoint> at)
{
    if (TestHandler())
        return TestHandler()(*this, at);
    QMenu menu;
    std::vector<std::pair<QAction*, MenuItem*>> actions;
    for (const auto& child : children_) {
        if (child->IsSeparator())
            menu.addSeparator();
        else
            // An entry shows its text as it is: "&" marks no shortcut letter here.
            actions.emplace_back(menu.addAction(QString(child->Text()).replace(u'&', QStringLiteral("&&"))),
                                 child.get());
    }
    const QAction* chosen = menu.exec(at.value_or(QCursor::pos()));
    for (const auto& [action, item] : actions) {
        if (action == chosen)
            return item;
    }
    return nullptr;
}

void MenuItem::SetPopUpHandlerForTesting(PopUpHandler handler)
{
    TestHandler() = std::move(handler);
}
