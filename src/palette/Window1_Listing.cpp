#include "Window1.h"

void Window1::Update()
{
    SetTabPicture();
    ListupScripts();
    ListSort();
}

void Window1::ListupScripts() {}

void Window1::OpenFolder(Listbox& /*lb*/, int /*row*/) {}

void Window1::ListSort()
{
    ListBox1().SetColumnSortDirection(0, 1);
    ListBox1().SetSortedColumn(0);
    ListBox1().Sort();
}

void Window1::ReexpandRow(Listbox& /*lb*/, int /*row*/, const FolderItem& /*item*/) {}

void Window1::ListBox1_ExpandRow(Listbox& lb, int row)
{
    OpenFolder(lb, row);
    SetScrollMax(ScrollBar1(), ListBox1());
}

void Window1::ListBox1_CollapseRow(Listbox& /*lb*/, int /*row*/) {}

bool Window1::ListBox1_CompareRows(Listbox& /*lb*/, int /*row1*/, int /*row2*/, int /*column*/, int& /*result*/)
{
    return false;
}
