#include "Window1.h"

#include "Color.h"
#include "Picture.h"
#include "ScriptKind.h"
#include "Text.h"

namespace {
constexpr Color separatorGrey = Color::FromRGB(0xD8D8D8);
constexpr Color selectionFill = Color::FromRGB(0xC8D2DC);
constexpr Color white = Color::FromRGB(0xFFFFFF);
constexpr Color black = Color::FromRGB(0x000000);

bool IsFolderRow(const Listbox& lb, int row) { return TextEquals(lb.Cell(row, 1), FolderKind); }

void FillBottomLine(Graphics& g, Color color)
{
    g.SetForeColor(color);
    g.FillRect(0, g.Height() - 1, g.Width(), 1);
}
} // namespace

bool Window1::ListBox1_CellTextPaint(Listbox& lb, Graphics& g, int row, int /*column*/, int /*x*/, int /*y*/)
{
    if (row == lb.ListIndex())
        g.SetForeColor(IsFolderRow(lb, row) ? white : black);
    return false;
}

bool Window1::ListBox1_CellBackgroundPaint(Listbox& lb, Graphics& g, int row, int /*column*/)
{
    if (row != lb.ListIndex()) {
        FillBottomLine(g, separatorGrey);
        return true;
    }
    // A selected folder row keeps the list's own highlight.
    if (IsFolderRow(lb, row))
        return false;
    g.SetForeColor(selectionFill);
    g.FillRect(0, 0, g.Width(), g.Height());
    FillBottomLine(g, white);
    return true;
}

bool Window1::ListBox1_KeyDown(Listbox& /*lb*/, const QString& /*key*/) { return false; }
