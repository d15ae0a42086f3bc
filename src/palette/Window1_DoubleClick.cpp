/*
 * Acts on a double-clicked row by the kind in its second column: scripts run, and folders either
 * toggle in tree mode or offer their scripts in a pop-up menu. The row's file is the tag of that
 * same column. Menu entries carry their file and kind in a tag too, so the choice can be run
 * without looking at the folder again.
 */
#include "Window1.h"

#include "Collection.h"
#include "MenuItem.h"
#include "RegExMBSGeneral.h"
#include "ScriptKind.h"
#include "Text.h"
#include "UniucodeCompare.h"

#include <memory>
#include <optional>

namespace {

struct ChosenScript {
    FolderItem file;
    QString kind;
};

// The folder's scripts in a pop-up menu at the mouse pointer, by file name, without their
// extensions; nothing when the folder offers none or the user chooses none.
std::optional<ChosenScript> ChooseFromFolder(const FolderItem& folder)
{
    const std::vector<FolderItem> items = UniucodeCompare::FolderItemsByName(folder);
    MenuItem base;
    int entries = 0;
    for (const FolderItem& item : items) {
        const QString name = item.Name();
        if (!item.Visible() || name.startsWith(u'.'))
            continue;
        // Only the name counts: a folder named like a script is offered as one.
        const QString kind = ScriptKind(name);
        if (kind.isEmpty())
            continue;
        // Only the last extension goes: "a.b.jsx" becomes "a.b".
        const QString text = RegExMBSGeneral::RegExMBS_Replace(name, QStringLiteral("\\.[a-zA-Z]+$"), QString());
        // The order matters: the file is read back below as item 2 and the kind as item 3,
        // counting from 1.
        auto tag = std::make_shared<Collection>();
        tag->Add(text);
        tag->Add(item);
        tag->Add(kind);
        base.Append(std::make_unique<MenuItem>(text));
        // Skipped files do not raise entries, so it is the index of the entry just appended.
        base.Item(entries)->SetTag(tag);
        ++entries;
    }
    if (entries == 0)
        return std::nullopt;

    const MenuItem* chosen = base.PopUp();
    if (!chosen)
        return std::nullopt;
    const auto tag = chosen->Tag().As<Collection>();
    if (!tag)
        return std::nullopt;
    auto file = tag->Item(2).FolderItemValue();
    if (!file)
        return std::nullopt;
    return ChosenScript{std::move(*file), tag->Item(3).ToText()};
}

} // namespace

void Window1::ListBox1_DoubleClick(Listbox& lb)
{
    const int row = lb.ListIndex();
    // A negative index means that no row is selected.
    if (row < 0)
        return;
    const QString kind = lb.Cell(row, 1);
    const auto f = lb.CellTag(row, 1).FolderItemValue();
    if (TextEquals(kind, JavaScriptKind)) {
        if (f)
            doJavascript(*f);
        return;
    }
    if (TextEquals(kind, AppleScriptKind)) {
        if (f)
            doAppleScript(*f);
        return;
    }
    // A folder that has gone since it was listed is ignored.
    if (!TextEquals(kind, FolderKind) || !f || !f->Exists())
        return;

    if (lb.Hierarchical()) {
        // Toggling changes the number of rows, from which SetScrollMax works out the scroll range.
        lb.SetExpanded(row, !lb.Expanded(row));
        SetScrollMax(ScrollBar1(), ListBox1());
        return;
    }
    const auto chosen = ChooseFromFolder(*f);
    if (!chosen)
        return;
    if (TextEquals(chosen->kind, JavaScriptKind))
        doJavascript(chosen->file);
    else if (TextEquals(chosen->kind, AppleScriptKind))
        doAppleScript(chosen->file);
}
