#include "Window1.h"

#include "Application.h"
#include "forPrefs.h"

#include <cmath>

namespace {
constexpr std::int32_t shadedHeight = 16;
constexpr std::int32_t unshadedMaxHeight = 32000;
// What an unshade restores when no height was kept this run (a palette closed while shaded
// reopens 16 high, and its height before the shade is not stored).
constexpr std::int32_t defaultHeight = 150;
} // namespace

void Window1::Event_Open()
{
    SetTop(forPrefs::prefsWinTop);
    SetLeft(forPrefs::prefsWinLeft);
    SetWidth(forPrefs::prefsWinWidfh);
    SetHeight(forPrefs::prefsWinHeight);
    ListBox1().SetHierarchical(forPrefs::prefsIsHierarchical);
    ApplySettingsButtonRule();
    Update();
}

void Window1::ApplySettingsButtonRule()
{
    // The button's right edge stays one pixel inside the window.
    Canvas1().SetLeft(Width() - 16);
}

void Window1::Event_Moved()
{
    forPrefs::prefsWinTop = Top();
    forPrefs::prefsWinLeft = Left();
    forPrefs::prefsWinWidfh = Width();
    forPrefs::prefsWinHeight = Height();
}

void Window1::Event_Resizing()
{
    ApplySettingsButtonRule();
    SetScrollMax(ScrollBar1(), ListBox1());
}

void Window1::Event_Resized()
{
    if (Width() < 40)
        SetWidth(40);
    if (Height() < 16)
        SetHeight(16);
    ApplySettingsButtonRule();
    SetScrollMax(ScrollBar1(), ListBox1());
}

void Window1::Event_Close()
{
    Event_Moved();
    forPrefs::prefsIsHierarchical = ListBox1().Hierarchical();
    Quit(0);
}

void Window1::Canvas2_DoubleClick(Canvas& /*canvas*/, int /*x*/, int /*y*/)
{
    if (Height() > shadedHeight) {
        WindowHeight = Height();
        SetHeight(shadedHeight);
        SetMaxHeight(shadedHeight);
        forPrefs::prefsWinMini = true;
        SetResizable(false);
    } else {
        SetMaxHeight(unshadedMaxHeight);
        SetHeight(WindowHeight > shadedHeight ? WindowHeight : defaultHeight);
        forPrefs::prefsWinMini = false;
        SetResizable(true);
    }
    ListBox1().SetListIndex(-1);
}

void Window1::ScrollBar1_Open(ScrollBar& bar)
{
    SetScrollMax(bar, ListBox1());
}

void Window1::ScrollBar1_ValueChanged(ScrollBar& /*bar*/)
{
    ListBox1().SetScrollPosition(ScrollBar1().Value());
}

void Window1::SetScrollMax(ScrollBar& bar, Listbox& list)
{
    const std::int32_t rows = list.ListCount();
    const std::int32_t rowHeight = list.DefaultRowHeight();
    const std::int32_t listHeight = list.Height();
    if (rows < 1 || rows * rowHeight <= listHeight) {
        bar.SetMaximum(0);
        return;
    }
    // One row further than the rows that do not fit.
    const std::int32_t overflow = (rows + 1) * rowHeight - listHeight;
    bar.SetMaximum(static_cast<std::int32_t>(std::round(static_cast<double>(overflow) / rowHeight)));
}
