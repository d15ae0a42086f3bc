#include "MenuItem.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Shows the menu for real, reads what the open pop-up holds, and closes it without a choice.
std::vector<QString> ShownTexts(MenuItem& menu)
{
    std::vector<QString> texts;
    QTimer::singleShot(0, [&texts] {
        auto* popUp = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popUp, nullptr);
        for (const QAction* action : popUp->actions())
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        popUp->close();
    });
    EXPECT_EQ(menu.PopUp(10, 10), nullptr);
    return texts;
}

TEST(MenuItem, EntriesShowTheirTextsAsTheyAreWithSeparators)
{
    MenuItem menu;
    menu.Append(std::make_unique<MenuItem>(QStringLiteral("\u201cA&B.jsx\u201d を開く")));
    menu.Append(std::make_unique<MenuItem>(QStringLiteral("-")));
    menu.Append(std::make_unique<MenuItem>(QStringLiteral("ヘルプ")));
    // "&&" is how a menu shows one "&" rather than a shortcut letter.
    const std::vector<QString> expected{QStringLiteral("\u201cA&&B.jsx\u201d を開く"), QStringLiteral("-"),
                                        QStringLiteral("ヘルプ")};
    EXPECT_EQ(ShownTexts(menu), expected);
    EXPECT_EQ(menu.Item(0)->Text(), QStringLiteral("\u201cA&B.jsx\u201d を開く"));
    EXPECT_TRUE(menu.Item(1)->IsSeparator());
    EXPECT_EQ(menu.Item(3), nullptr);
}

} // namespace
