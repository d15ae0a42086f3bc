#include "Window1.h"

#include "AboutWindow.h"
#include "ContextualClick.h"
#include "Globals.h"
#include "MenuItem.h"
#include "OnlineHelp.h"
#include "PrefsWindow.h"
#include "ShowURL.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace {
// The action codes that the menus' entries carry as their tags.
enum MenuAction : std::int32_t {
    Preferences = 0,
    OpenItem = 1,
    RevealItem = 2,
    Help = 3,
    About = 4,
};

void AppendEntry(MenuItem& menu, const QString& text, MenuAction action)
{
    auto entry = std::make_unique<MenuItem>(text);
    entry->SetTag(static_cast<std::int32_t>(action));
    menu.Append(std::move(entry));
}

void AppendSeparator(MenuItem& menu) { menu.Append(std::make_unique<MenuItem>(QStringLiteral("-"))); }

// Open and reveal, named after the item's full name whatever the list shows of it.
void AppendItemEntries(MenuItem& menu, const FolderItem& item)
{
    AppendEntry(menu, QStringLiteral("“") + item.Name() + QStringLiteral("” を開く"), OpenItem);
    AppendEntry(menu, QStringLiteral("Finder に表示"), RevealItem);
}

// The row's item, when it has one that still exists.
std::optional<FolderItem> ExistingItemOfRow(const Listbox& list, int row)
{
    std::optional<FolderItem> item = list.CellTag(row, 1).FolderItemValue();
    if (!item || !item->Exists())
        return std::nullopt;
    return item;
}

std::optional<MenuAction> ChosenAction(const MenuItem* chosen)
{
    if (!chosen)
        return std::nullopt;
    const std::optional<std::int32_t> code = chosen->Tag().Integer();
    if (!code || *code < Preferences || *code > About)
        return std::nullopt;
    return static_cast<MenuAction>(*code);
}

void ActOnItem(MenuAction action, const FolderItem& item)
{
    if (action == OpenItem)
        (void)item.Launch(true);
    else if (action == RevealItem)
        Globals::aeViewFinder(item);
}
} // namespace

bool Window1::ListBox1_CellClick(Listbox& lb, int row, int /*column*/, int /*x*/, int /*y*/)
{
    if (!IsContextualClick())
        return false;
    const std::optional<FolderItem> item = ExistingItemOfRow(lb, row);
    if (!item)
        return false;
    MenuItem menu;
    AppendItemEntries(menu, *item);
    if (const std::optional<MenuAction> action = ChosenAction(menu.PopUp()))
        ActOnItem(*action, *item);
    return false;
}

bool Window1::Canvas1_MouseDown(Canvas& /*canvas*/, int /*x*/, int /*y*/)
{
    RunPopup();
    return false;
}

void Window1::RunPopup()
{
    MenuItem menu;
    const int selected = ListBox1().ListIndex();
    const std::optional<FolderItem> item = selected != -1 ? ExistingItemOfRow(ListBox1(), selected) : std::nullopt;
    if (item) {
        AppendItemEntries(menu, *item);
        AppendSeparator(menu);
    }
    AppendEntry(menu, QStringLiteral("設定…"), Preferences);
    AppendSeparator(menu);
    AppendEntry(menu, QStringLiteral("ヘルプ"), Help);
    AppendEntry(menu, QStringLiteral("Quillet AI について"), About);

    // Just left of the palette's right edge, level with its top.
    const Canvas& button = Canvas1();
    const std::optional<MenuAction> action =
        ChosenAction(menu.PopUp(Left() + button.Left() + button.Width(), Top() + button.Top()));
    if (!action)
        return;
    switch (*action) {
    case Preferences:
        SetVisible(false);
        Globals::SetFrontMyself();
        PrefsWindow::Instance(ListBox1()).ShowModal();
        break;
    case OpenItem:
    case RevealItem:
        ActOnItem(*action, *item);
        break;
    case Help:
        ShowURL(OnlineHelpAddress());
        break;
    case About:
        Globals::SetFrontMyself();
        AboutWindow::Instance().Show();
        break;
    }
}
