#include "Window1.h"

#include "Application.h"
#include "Screen.h"
#include "forPrefs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr std::int32_t smallestWidth = 40;
constexpr std::int32_t smallestHeight = 16;
constexpr std::int32_t shadedHeight = 16;
constexpr std::int32_t unshadedMaxHeight = 32000;
// What an unshade restores when no height was kept this run (a palette closed while shaded
// reopens 16 high, and its height before the shade is not stored).
constexpr std::int32_t defaultHeight = 150;

// The screen that wholly holds the top 16 rows of the stored geometry, at least 40 columns of
// them; none when no screen does or the geometry is too small to use. The window takes no
// more than its maximum width.
std::optional<ScreenRect> ScreenOfStoredTabBar(std::int32_t maxWidth)
{
    const std::int32_t width = forPrefs::prefsWinWidfh;
    if (width < smallestWidth || forPrefs::prefsWinHeight < smallestHeight)
        return std::nullopt;
    return ScreenHolding(forPrefs::prefsWinLeft, forPrefs::prefsWinTop, std::min(width, maxWidth), shadedHeight,
                         smallestWidth);
}
} // namespace

void Window1::Event_Open()
{
    // A stored geometry too small to use, or whose tab bar, the palette's only handle, no
    // screen shows (saved on a larger desktop, say), would open the palette out of reach: it
    // opens where a first start puts it instead.
    const std::optional<ScreenRect> screen = ScreenOfStoredTabBar(MaxWidth());
    if (!screen) {
        forPrefs::SetDefaultGeometry();
    } else {
        // The window manager moves a window taller than its screen, the tab bar off the screen.
        forPrefs::prefsWinHeight = std::min(forPrefs::prefsWinHeight, screen->available.height);
    }
    SetTop(forPrefs::prefsWinTop);
    SetLeft(forPrefs::prefsWinLeft);
    SetWidth(forPrefs::prefsWinWidfh);
    SetHeight(forPrefs::prefsWinHeight);
    ListBox1().SetHierarchical(forPrefs::prefsIsHierarchical);
    ApplySettingsButtonRule();
    // A hidden palette is refreshed by the switch that shows it: at start, once the host is in
    // front, so that the Scripts folder is listed once before the first paint.
    if (Visible())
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
    if (Width() < smallestWidth)
        SetWidth(smallestWidth);
    if (Height() < smallestHeight)
        SetHeight(smallestHeight);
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

void Window1::ScrollBar1_Open(ScrollBar& bar) { SetScrollMax(bar, ListBox1()); }

void Window1::ScrollBar1_ValueChanged(ScrollBar& /*bar*/) { ListBox1().SetScrollPosition(ScrollBar1().Value()); }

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
