/*
 * Sets up the palette's window, creates its controls and ties their events to the Window1
 * handlers. The accessors in the class look controls up by the names given here, so both must
 * agree. Geometry and tree mode are starting values, which Event_Open replaces with the stored
 * preferences.
 */
#include "Window1.h"

#include "MenuBar1.h"
#include "TabPictures.h"

namespace {
const QString paletteFont = QStringLiteral("Lucida Grande");
}

Window1& Window1::Instance() { return Window::Implicit<Window1>(); }

void Window1::Layout()
{
    SetMenuBar(&MenuBar1::Instance());
    SetFrame(WindowFrame::GlobalFloating);
    SetPlacement(WindowPlacement::Default);
    SetWidth(195);
    SetHeight(143);
    SetMinWidth(100);
    SetMinHeight(50);
    // Equals the width of the tab bar below, which therefore spans the window at any permitted
    // width.
    SetMaxWidth(400);
    SetMaxHeight(32000);
    SetTitle(QString());
    SetCloseButton(true);
    SetResizable(true);
    SetVisible(true);
}

void Window1::CreateControls() { CreateControls0(); }

void Window1::CreateControls0()
{
    Listbox& list = AddControl<Listbox>(QStringLiteral("ListBox1"), nullptr);
    list.SetFont(paletteFont, 10);
    // The list ends at 186 and the scroll bar starts at 185, so they overlap by one pixel.
    list.SetBounds(-1, 18, 187, 119);
    list.SetLocks(true, true, true, true);
    list.SetColumnCount(2);
    // The second column has no width: it holds each row's kind and file out of sight.
    list.SetColumnWidths(QStringLiteral("*,0"));
    list.SetHasHeading(false);
    list.SetHierarchical(true);
    // SetScrollMax counts with this height. In a list 119 high, 6 rows take 108 and need no
    // scrolling; 7 take 126, and (8 * 18 - 119) / 18 rounds to a maximum of 1.
    list.SetDefaultRowHeight(18);
    list.SetBorder(true);
    list.CollapseRow = [this](Listbox& lb, int row) { ListBox1_CollapseRow(lb, row); };
    list.ExpandRow = [this](Listbox& lb, int row) { ListBox1_ExpandRow(lb, row); };
    list.DoubleClick = [this](Listbox& lb) { ListBox1_DoubleClick(lb); };
    list.CellTextPaint = [this](Listbox& lb, Graphics& g, int row, int column, int x, int y) {
        return ListBox1_CellTextPaint(lb, g, row, column, x, y);
    };
    list.CellBackgroundPaint = [this](Listbox& lb, Graphics& g, int row, int column) {
        return ListBox1_CellBackgroundPaint(lb, g, row, column);
    };
    list.CompareRows = [this](Listbox& lb, int row1, int row2, int column, int& result) {
        return ListBox1_CompareRows(lb, row1, row2, column, result);
    };
    list.KeyDown = [this](Listbox& lb, const QString& key) { return ListBox1_KeyDown(lb, key); };
    list.CellClick = [this](Listbox& lb, int row, int column, int x, int y) {
        return ListBox1_CellClick(lb, row, column, x, y);
    };

    ScrollBar& bar = AddControl<ScrollBar>(QStringLiteral("ScrollBar1"), nullptr);
    bar.SetBounds(185, 18, 10, 115);
    bar.SetLocks(false, true, true, true);
    bar.SetMinimum(0);
    // Replaced as soon as SetScrollMax runs. One unit is one row, since the value goes unchanged
    // to the list's scroll position.
    bar.SetMaximum(100);
    bar.SetValue(0);
    bar.SetLineStep(1);
    bar.SetPageStep(1);
    bar.SetLiveScroll(true);
    bar.SetAcceptFocus(true);
    // Open hands over the base Control; the cast holds because this handler is set on a ScrollBar.
    bar.Open = [this](Control& control) { ScrollBar1_Open(static_cast<ScrollBar&>(control)); };
    bar.ValueChanged = [this](ScrollBar& scrolled) { ScrollBar1_ValueChanged(scrolled); };

    // Created before the button and the label, which take it as their parent.
    Canvas& tabBar = AddControl<Canvas>(QStringLiteral("Canvas2"), nullptr);
    tabBar.SetBackdrop(AItabCS2());
    tabBar.SetBounds(0, 0, 400, 18);
    tabBar.SetLocks(false, false, false, false);
    tabBar.DoubleClick = [this](Canvas& canvas, int x, int y) { Canvas2_DoubleClick(canvas, x, y); };

    Canvas& button = AddControl<Canvas>(QStringLiteral("Canvas1"), &tabBar);
    button.SetBackdrop(AIsetupCS2());
    // 179 is 195 - 16, the rule that ApplySettingsButtonRule applies again after each resize.
    button.SetBounds(179, 0, 15, 15);
    button.SetLocks(false, true, true, false);
    button.MouseDown = [this](Canvas& canvas, int x, int y) { return Canvas1_MouseDown(canvas, x, y); };

    Label& label = AddControl<Label>(QStringLiteral("StaticText1"), &tabBar);
    label.SetFont(paletteFont, 9);
    label.SetBounds(12, 3, 50, 12);
    label.SetLocks(true, true, false, false);
    label.SetText(QStringLiteral("スクリプト"));
    label.SetTextColor(Color::FromRGB(0x000000));
    label.SetMultiline(false);
    label.SetSelectable(false);
}
