#include "Window1.h"

#include "FileTypes.h"
#include "GetIconImage.h"
#include "Globals.h"
#include "ProcessMBS.h"
#include "RegExMBSGeneral.h"
#include "ScriptKind.h"
#include "UniucodeCompare.h"
#include "forPrefs.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Decomposed, as the host's file system stores them: the sound mark is U+309A behind U+30D5.
const QString scriptsJapanese = QString::fromUtf16(u"\u30B9\u30AF\u30EA\u30D5\u309A\u30C8");
const QString presetsJapanese = QString::fromUtf16(u"\u30D5\u309A\u30EA\u30BB\u30C3\u30C8");

std::vector<QString> ScriptsFolderSteps(std::int32_t version)
{
    if (version >= 14)
        return {QStringLiteral("Presets.localized"), QStringLiteral("ja_JP"), scriptsJapanese};
    if (version >= 11)
        return {QStringLiteral("Presets.localized"), QStringLiteral("Scripts.localized")};
    if (version == 10)
        return {presetsJapanese, scriptsJapanese};
    return {};
}

bool IsFolder(const FolderItem& item) { return item.Directory() && !Globals::IsPackage(item); }

QString ShownName(const QString& name, const ScriptSuffix& suffix)
{
    if (forPrefs::prefsShowNameExt)
        return name;
    // From a name of one line the pattern takes off the script suffix and nothing else.
    if (!name.contains(u'\n'))
        return name.chopped(suffix.length);
    return RegExMBSGeneral::RegExMBS_ReplaceAll(name, QStringLiteral("\\.\\w+$"), QString());
}

// The row pictures of one listing. A plain file's icon is its type's, found by its name: files
// of one type share one picture, drawn once. A folder or a package may have an icon of its own.
class RowPictures {
public:
    PictureRef Of(const FolderItem& item)
    {
        if (item.Directory())
            return GetIconImage::GetIcon(item, 16, 16);
        PictureRef& shared = byType_[FileTypeForName(item.Name()).name()];
        // None for a file gone meanwhile, which must not leave the others of its type without.
        if (!shared)
            shared = GetIconImage::GetIcon(item, 16, 16);
        return shared;
    }

private:
    std::map<QString, PictureRef> byType_;
};

// Kind column, the item as the kind column's tag, and the icon when icons are on.
void DescribeRow(Listbox& lb, int row, const QString& kind, const FolderItem& item, PictureRef picture)
{
    lb.SetCell(row, 1, kind);
    lb.SetCellTag(row, 1, item);
    if (forPrefs::prefsShowIcon)
        lb.SetRowPicture(row, std::move(picture));
}

// Adds the item's row: for a folder a folder row, or a plain one when folderRows is false; for a
// script whose name passes the script-file test a script row. Answers a folder's row, else -1.
int AddItemRow(Listbox& lb, const FolderItem& item, const QString& name, bool folderRows, RowPictures& pictures)
{
    if (!IsFolder(item)) {
        const ScriptSuffix suffix = ScriptFileTest(name);
        if (suffix.kind.isEmpty())
            return -1;
        lb.AddRow(ShownName(name, suffix));
        DescribeRow(lb, lb.LastIndex(), suffix.kind, item, forPrefs::prefsShowIcon ? pictures.Of(item) : nullptr);
        return -1;
    }
    if (folderRows)
        lb.AddFolder(name);
    else
        lb.AddRow(name);
    const int row = lb.LastIndex();
    DescribeRow(lb, row, FolderKind, item, forPrefs::prefsShowIcon ? pictures.Of(item) : nullptr);
    return row;
}

// A link to the folder that holds it, or to one above, would open inside itself for ever.
bool OpensInsideItself(const FolderItem& folder)
{
    // A folder that is no link lies inside the folder that holds it, below every folder above.
    if (!folder.Alias())
        return false;
    const auto parent = folder.Parent();
    if (!parent)
        return false;
    const QString target = folder.CanonicalPath();
    const QString container = parent->CanonicalPath();
    if (target.isEmpty() || container.isEmpty())
        return false;
    return container == target || target == u"/" || container.startsWith(target + u'/');
}

std::optional<FolderItem> RowFolder(const Listbox& lb, int row)
{
    auto item = lb.CellTag(row, 1).FolderItemValue();
    if (!item || !item->Exists() || !item->Directory())
        return std::nullopt;
    return item;
}

} // namespace

void Window1::Update()
{
    SetTabPicture();
    ListupScripts();
    ListSort();
    SetScrollMax(ScrollBar1(), ListBox1());
}

void Window1::ListupScripts()
{
    // The package test and the icons ask about the children of folders that the listing then
    // lists: each folder is read once.
    const FolderItem::ReadOnce readOnce;
    ProcessMBS front;
    (void)front.GetFrontProcess();
    if (!Globals::IsIllustrator(front))
        return;

    // The version that the switch which brought the host forward has just read.
    const std::vector<QString> steps = ScriptsFolderSteps(Globals::AIVersion);
    const auto bundle = front.Bundle();
    if (steps.empty() || !bundle)
        return;
    auto folder = bundle->Parent();
    if (!folder)
        return;
    for (const QString& name : steps)
        folder = folder->Child(name);
    if (!folder->Exists())
        return;

    Listbox& lb = ListBox1();
    lb.DeleteAllRows();
    const bool tree = lb.Hierarchical();
    RowPictures pictures;
    const int count = folder->Count();
    for (int i = 1; i <= count; ++i) {
        const auto item = folder->Item(i);
        if (!item)
            continue;
        const QString name = item->Name();
        if (name.startsWith(u'.'))
            continue;
        if (const int row = AddItemRow(lb, *item, name, tree, pictures); row >= 0 && tree)
            ReexpandRow(lb, row, *item);
    }
}

void Window1::OpenFolder(Listbox& lb, int row)
{
    const FolderItem::ReadOnce readOnce;
    const auto folder = RowFolder(lb, row);
    if (!folder || OpensInsideItself(*folder))
        return;
    ExpandItem.Add(folder->AbsolutePath());
    RowPictures pictures;
    for (const FolderItem& item : UniucodeCompare::FolderItemsByName(*folder)) {
        const QString name = item.Name();
        if (!item.Visible() || name.startsWith(u'.'))
            continue;
        if (const int added = AddItemRow(lb, item, name, true, pictures); added >= 0)
            ReexpandRow(lb, added, item);
    }
}

void Window1::ListSort()
{
    Listbox& lb = ListBox1();
    lb.SetColumnSortDirection(0, 1);
    lb.SetSortedColumn(0);
    // Rows keep their indexes while the list asks for comparisons: each shown name's key is
    // made once, at its first comparison.
    std::vector<QString> names;
    names.reserve(static_cast<std::size_t>(lb.ListCount()));
    for (int row = 0; row < lb.ListCount(); ++row)
        names.push_back(lb.Cell(row, 0));
    sortKeys_ = std::make_unique<UniucodeCompare::SortKeyTable>(std::move(names));
    lb.Sort();
    sortKeys_.reset();
}

void Window1::ReexpandRow(Listbox& lb, int row, const FolderItem& item)
{
    if (ExpandItem.Contains(item.AbsolutePath()))
        lb.SetExpanded(row, true);
}

void Window1::ListBox1_ExpandRow(Listbox& lb, int row)
{
    OpenFolder(lb, row);
    SetScrollMax(ScrollBar1(), ListBox1());
}

void Window1::ListBox1_CollapseRow(Listbox& lb, int row)
{
    if (!lb.Hierarchical())
        return;
    const auto folder = RowFolder(lb, row);
    if (!folder)
        return;
    ExpandItem.Remove(folder->AbsolutePath());
    SetScrollMax(ScrollBar1(), ListBox1());
}

bool Window1::ListBox1_CompareRows(Listbox& lb, int row1, int row2, int column, int& result)
{
    const auto first = static_cast<std::size_t>(row1);
    const auto second = static_cast<std::size_t>(row2);
    const bool keyed =
        sortKeys_ && column == 0 && row1 >= 0 && row2 >= 0 && std::max(first, second) < sortKeys_->Count();
    const std::int32_t order = keyed ? sortKeys_->Compare(first, second)
                                     : UniucodeCompare::CompareString(lb.Cell(row1, column), lb.Cell(row2, column));
    result = order < 0 ? -1 : 1;
    return true;
}
