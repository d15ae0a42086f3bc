/*
 * Drives the palette window through its event methods and checks the resulting size, position,
 * scroll range, selection, pictures and stored settings. The fixture fills forPrefs and opens the
 * window before each test, then calls ForgetRun, because the palette from Window1::Instance() and
 * the forPrefs values outlive a single test. A test that needs another start repeats this in a
 * fixed order: ForgetRun, forPrefs::SetDefault, single settings overwritten, OpenWindow.
 * SetDefault writes the whole geometry, so values stored before it would be lost. Where screens
 * matter, a ScopedDesktop must hold them before SetDefault runs, since the default position is
 * worked out from them.
 */
#include "Window1.h"

#include "Application.h"
#include "Globals.h"
#include "TabPictures.h"
#include "forPrefs.h"
#include "support/PaletteDefaults.h"
#include "support/ScopedDesktop.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The palette made and opened as at start-up, with the default settings.
class Window1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings have to be in place first, because OpenWindow takes the window's geometry
        // and the tree mode from them.
        SetLayoutSizedDefaults();
        palette().OpenWindow();
    }
    void TearDown() override { ForgetRun(); }

    static Window1& palette() { return Window1::Instance(); }

    void FillRows(int count)
    {
        // Rows left from an earlier call would add to the count, and the scroll test fills the
        // same list once per case.
        palette().ListBox1().DeleteAllRows();
        for (int i = 0; i < count; ++i)
            palette().ListBox1().AddRow(QString::number(i));
    }
};

TEST_F(Window1Test, ScrollRangeFollowsRowsThatDoNotFit)
{
    struct Case {
        int windowHeight;
        int rows;
        int maximum;
    };
    // The list is the window's height less 24: 119 in the 143-high layout, 126 at 150.
    const Case cases[] = {{143, 0, 0}, {143, 6, 0}, {143, 7, 1}, {143, 10, 4}, {143, 20, 14}, {150, 7, 0}, {150, 8, 2}};
    // In a list 119 high the maximum is the number of rows less 6, so 7 rows give 1 and 20 give
    // 14. At 126 seven rows still fit and give 0, but the eighth takes the maximum straight to 2,
    // so the range does not grow by one from the first row that does not fit.
    for (const Case& c : cases) {
        palette().SetHeight(c.windowHeight);
        ASSERT_EQ(palette().ListBox1().Height(), c.windowHeight - 24);
        FillRows(c.rows);
        // The range is read only after this call, which stands in for the resize that would bring
        // it up to date with the new height and rows.
        palette().Event_Resizing();
        EXPECT_EQ(palette().ScrollBar1().Maximum(), c.maximum) << c.rows << " rows at " << c.windowHeight;
    }
}

TEST_F(Window1Test, ScrollBarDrivesTheList)
{
    // Twenty rows give a range up to 14 at the opening height, so the value 3 set below lies
    // inside it.
    FillRows(20);
    palette().Event_Resizing();
    palette().ScrollBar1().SetValue(3);
    EXPECT_EQ(palette().ListBox1().ScrollPosition(), 3);
}

TEST_F(Window1Test, ShadeToggleShadesAndRestores)
{
    FillRows(3);
    // A row is selected first, so that the -1 expected after the toggle proves that shading clears
    // the selection.
    palette().ListBox1().SetListIndex(1);
    palette().Canvas2_DoubleClick(palette().Canvas2(), 0, 0);
    EXPECT_EQ(palette().Height(), 16);
    // Holding the maximum at 16 and switching resizing off keeps the shaded palette at the tab
    // bar's height. Restoring has to undo both, or the palette could not grow back.
    EXPECT_EQ(palette().MaxHeight(), 16);
    EXPECT_FALSE(palette().Resizable());
    EXPECT_EQ(palette().ShadeRestoreHeight(), 143);
    EXPECT_TRUE(forPrefs::prefsWinMini);
    EXPECT_EQ(palette().ListBox1().ListIndex(), -1);

    // The second toggle is given a selection of its own, because the first one has already left
    // the index at -1. Restoring must clear it as well, while the three rows and the width of 195
    // stay.
    palette().ListBox1().SetListIndex(2);
    palette().Canvas2_DoubleClick(palette().Canvas2(), 0, 0);
    EXPECT_EQ(palette().Height(), 143);
    EXPECT_EQ(palette().MaxHeight(), 32000);
    EXPECT_TRUE(palette().Resizable());
    EXPECT_FALSE(forPrefs::prefsWinMini);
    EXPECT_EQ(palette().ListBox1().ListIndex(), -1);
    EXPECT_EQ(palette().Width(), 195);
    EXPECT_EQ(palette().ListBox1().ListCount(), 3);
}

TEST_F(Window1Test, OnlyADoubleClickOnTheTabBarItselfShades)
{
    int menus = 0;
    ScopedDesktop desktop;
    // Counts the menus asked for and answers with no item, as when the user dismisses the menu, so
    // the test neither blocks nor runs a command.
    desktop.popUpMenu = [&menus](MenuItem&, std::optional<QPoint>) -> MenuItem* {
        ++menus;
        return nullptr;
    };
    // Sends a real double-click event to the control's widget instead of calling the handler, so
    // the route from widget to handler is tested too. sendEvent delivers before it returns, which
    // lets the event live on the stack.
    const auto doubleClick = [](Control& control, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonDblClick, at, control.Widget().mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&control.Widget(), &event);
    };
    doubleClick(palette().StaticText1(), QPoint(5, 5));
    EXPECT_EQ(palette().Height(), 143);
    doubleClick(palette().Canvas1(), QPoint(7, 7));
    EXPECT_EQ(palette().Height(), 143);
    // The button's second press is a press of its own: the settings menu again.
    EXPECT_EQ(menus, 1);

    // Only here does the height change. The two controls before it received the same kind of event
    // and left the palette at 143.
    doubleClick(palette().Canvas2(), QPoint(100, 8));
    EXPECT_EQ(palette().Height(), 16);
}

TEST_F(Window1Test, ShadeDecidesByHeightAboveSixteen)
{
    // 17 is the smallest height that still counts as open: it is shaded to 16 and remembered. At
    // 16 the same double click restores instead.
    palette().SetHeight(17);
    palette().Canvas2_DoubleClick(palette().Canvas2(), 0, 0);
    EXPECT_EQ(palette().Height(), 16);
    EXPECT_EQ(palette().ShadeRestoreHeight(), 17);
    // A height below the minimum that the code set comes back as it was.
    palette().Canvas2_DoubleClick(palette().Canvas2(), 0, 0);
    EXPECT_EQ(palette().Height(), 17);

    // A palette that reopened shaded has no height to restore: it comes back at the default.
    ForgetRun();
    // The stored height equals the shaded one, so the reopened palette starts at 16 without having
    // been shaded in this run. The next double click therefore finds no remembered height and uses
    // 150, not the 17 from before ForgetRun.
    forPrefs::prefsWinHeight = 16;
    palette().OpenWindow();
    ASSERT_EQ(palette().Height(), 16);
    palette().Canvas2_DoubleClick(palette().Canvas2(), 0, 0);
    EXPECT_EQ(palette().Height(), 150);
    EXPECT_TRUE(palette().Resizable());
}

TEST_F(Window1Test, ResizedRaisesTinySizesAndKeepsTheButtonAtTheRight)
{
    palette().SetWidth(30);
    palette().SetHeight(10);
    // The setters accept sizes below the minimum. It is Event_Resized that raises them to 40 x 16,
    // and it then places the button 16 from the right edge: 40 - 16 = 24.
    ASSERT_EQ(palette().Width(), 30);
    palette().Event_Resized();
    EXPECT_EQ(palette().Width(), 40);
    EXPECT_EQ(palette().Height(), 16);
    EXPECT_EQ(palette().Canvas1().Left(), 24);
}

TEST_F(Window1Test, OpenAppliesTheStoredGeometryAndTreeMode)
{
    ForgetRun();
    forPrefs::SetDefault();
    forPrefs::prefsWinTop = 40;
    // A negative left is kept here, since 125 of the tab bar's 150 columns remain on the screen.
    forPrefs::prefsWinLeft = -25;
    forPrefs::prefsIsHierarchical = false;
    palette().OpenWindow();
    EXPECT_EQ(palette().Top(), 40);
    EXPECT_EQ(palette().Left(), -25);
    EXPECT_EQ(palette().Width(), 150);
    EXPECT_EQ(palette().Height(), 150);
    // The button is 16 wide of the edge again: 150 - 16 = 134. The scroll bar below follows in the
    // same way at 150 - 10 = 140.
    EXPECT_EQ(palette().Canvas1().Left(), 134);
    EXPECT_FALSE(palette().ListBox1().Hierarchical());
    // The list keeps its distances to the window's edges.
    EXPECT_EQ(palette().ListBox1().Width(), 150 - 8);
    EXPECT_EQ(palette().ScrollBar1().Left(), 140);
}

TEST_F(Window1Test, OpenPutsAGeometryWhoseTabBarNoScreenShowsWhereAFirstStartWould)
{
    // A main screen of 1440 x 900 and a second one to its right, higher up.
    ScopedDesktop desktop;
    desktop.executableFile = LooseExecutable();
    desktop.screens = {{0, 0, 1440, 900}, {1440, -200, 1920, 1080}};
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    struct Geometry {
        // The order is top before left, whereas the screens above give left before top. The rows
        // below read correctly only with this in mind.
        std::int32_t top, left, width, height;
    };
    const struct {
        const char* name;
        Geometry stored;
        bool kept;
    } cases[] = {
        {"OnTheMainScreen", {200, 300, 180, 220}, true},
        {"TabBar40WideOnScreen", {10, -110, 150, 150}, true},
        {"OnTheSecondScreen", {-150, 3000, 150, 150}, true},
        {"TabBarMostlyOnTheSecondScreen", {10, 1420, 150, 150}, true},
        {"ShadedToTheTabBar", {20, 20, 150, 16}, true},
        {"SmallestSize", {20, 20, 40, 16}, true},
        {"AtTheMainScreensBottom", {884, 300, 150, 150}, true},
        {"PartlyAboveAndLeftOfIt", {-100, -140, 150, 150}, false},
        {"TabBar39WideOnScreen", {10, -111, 150, 150}, false},
        {"OneColumnOnScreen", {10, -149, 150, 150}, false},
        {"TabBarOneRowAboveTheScreen", {-1, 300, 150, 150}, false},
        {"TabBarOneRowBelowTheScreen", {885, 300, 150, 150}, false},
        {"RightOfEveryScreen", {0, 3360, 150, 150}, false},
        {"JustLeftOfTheMainScreen", {10, -150, 150, 150}, false},
        {"BelowTheSecondScreen", {880, 2000, 150, 150}, false},
        {"FarAway", {-100000, -100000, 150, 150}, false},
        {"TooNarrow", {20, 20, 39, 150}, false},
        {"TooLow", {20, 20, 150, 15}, false},
        {"NoSize", {20, 20, 0, -5}, false},
        {"NearTheLargestInteger", {most - 10, most - 10, 150, 150}, false},
        {"TheSmallestInteger", {least, least, 150, 150}, false},
        {"SizesNearTheLargestInteger", {most - 100, 20, most, most}, false},
    };
    // A geometry is kept when a screen shows at least 40 columns of the tab bar at its full height
    // of 16. Left -110 with width 150 leaves 40 columns and is kept, -111 leaves 39 and is not.
    // Top 884 ends at 900, the main screen's bottom, while 885 ends one row below it. Sizes under
    // 40 x 16 are refused wherever they lie. In the rows near the integer limits, adding position
    // and size exceeds 32 bits, and the result must still count as off the screen.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ForgetRun();
        forPrefs::SetDefault();
        forPrefs::prefsWinTop = testCase.stored.top;
        forPrefs::prefsWinLeft = testCase.stored.left;
        forPrefs::prefsWinWidfh = testCase.stored.width;
        forPrefs::prefsWinHeight = testCase.stored.height;
        palette().OpenWindow();
        // A refused geometry is replaced as a whole, its size included. The position 570, 300 is
        // the first start's on the 1440 x 900 screen: 1440 / 2 - 150 and 900 / 2 - 150.
        const Geometry expected = testCase.kept ? testCase.stored : Geometry{570, 300, 150, 150};
        EXPECT_EQ(palette().Top(), expected.top);
        EXPECT_EQ(palette().Left(), expected.left);
        EXPECT_EQ(palette().Width(), expected.width);
        EXPECT_EQ(palette().Height(), expected.height);
    }

    // Taller than the screen that holds its tab bar, the palette takes that screen's height.
    for (const auto& [left, height] : {std::pair{300, 900}, std::pair{3000, 1080}, std::pair{1420, 1080}}) {
        // At left 1420 the tab bar has 20 columns on the main screen and 130 on the second, so the
        // second screen's 1080 limits the height. The top stays at 10 in each case, and the
        // reduced height is written back to the settings.
        SCOPED_TRACE(left);
        ForgetRun();
        forPrefs::SetDefault();
        forPrefs::prefsWinTop = 10;
        forPrefs::prefsWinLeft = left;
        forPrefs::prefsWinHeight = 20000;
        palette().OpenWindow();
        EXPECT_EQ(palette().Top(), 10);
        EXPECT_EQ(palette().Left(), left);
        EXPECT_EQ(palette().Height(), height);
        EXPECT_EQ(forPrefs::prefsWinHeight, height);
    }
}

TEST_F(Window1Test, OpenKeepsThePaletteWithinReachOnEveryScreenSize)
{
    struct Geometry {
        std::int32_t top, left, width, height;
    };
    const Geometry fits{200, 300, 180, 220};
    const Geometry leftOfTheScreen{20, -100, 150, 150};
    const Geometry tall{100, 300, 150, 20000};
    const Geometry offScreen{0, 5000, 150, 150};
    const struct {
        const char* name;
        ScreenRect screen;
        // The first start's geometry, where an off-screen one opens too.
        Geometry first;
    } screens[] = {
        {"1440x900", {0, 0, 1440, 900}, {570, 300, 150, 150}},
        {"1920x1080", {0, 0, 1920, 1080}, {810, 390, 150, 150}},
        // Crosswise the top would be 1130 and 1570, below the screen: it rises to its bottom.
        {"2560x1080", {0, 0, 2560, 1080}, {930, 390, 150, 150}},
        {"3440x1440", {0, 0, 3440, 1440}, {1290, 570, 150, 150}},
        {"2560x1080 with a bottom panel", {0, 0, 2560, 1080, {0, 0, 2560, 1040}}, {890, 390, 150, 150}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        ScopedDesktop desktop;
        desktop.screens = {s.screen};
        desktop.executableFile = LooseExecutable();
        // Opens the palette as a new run would and returns where it ended up. A null pointer
        // leaves the defaults as SetDefault worked them out, which is the first start.
        const auto opened = [&](const Geometry* stored) {
            ForgetRun();
            forPrefs::SetDefault();
            if (stored) {
                forPrefs::prefsWinTop = stored->top;
                forPrefs::prefsWinLeft = stored->left;
                forPrefs::prefsWinWidfh = stored->width;
                forPrefs::prefsWinHeight = stored->height;
            }
            palette().OpenWindow();
            return Geometry{palette().Top(), palette().Left(), palette().Width(), palette().Height()};
        };
        // The label tells the calls apart, because a failure is reported at these shared lines and
        // the trace names only the screen.
        const auto expect = [](const Geometry& actual, const Geometry& expected, const char* what) {
            EXPECT_EQ(actual.top, expected.top) << what;
            EXPECT_EQ(actual.left, expected.left) << what;
            EXPECT_EQ(actual.width, expected.width) << what;
            EXPECT_EQ(actual.height, expected.height) << what;
        };
        expect(opened(nullptr), s.first, "first start");
        expect(opened(&fits), fits, "fits");
        expect(opened(&leftOfTheScreen), leftOfTheScreen, "left of the screen");
        // The limit is the free area, not the full screen: with the bottom panel the height
        // becomes 1040, not 1080.
        expect(opened(&tall), {tall.top, tall.left, tall.width, s.screen.available.height}, "taller than the screen");
        expect(opened(&offScreen), s.first, "off the screen");
    }
}

TEST_F(Window1Test, MovingAndClosingStoreTheGeometry)
{
    palette().SetLeft(77);
    palette().SetTop(66);
    // Shading before the move shows that the height is stored as it stands, 16, and not as the
    // height to restore.
    palette().Canvas2_DoubleClick(palette().Canvas2(), 0, 0);
    palette().Event_Moved();
    EXPECT_EQ(forPrefs::prefsWinLeft, 77);
    EXPECT_EQ(forPrefs::prefsWinTop, 66);
    EXPECT_EQ(forPrefs::prefsWinHeight, 16);
    palette().ListBox1().SetHierarchical(false);
    palette().Close();
    EXPECT_FALSE(forPrefs::prefsIsHierarchical);
    EXPECT_TRUE(Quitting());
}

TEST_F(Window1Test, RefreshTakesTheTabPicturesOfTheVersionKnown)
{
    ScopedDesktop desktop;
    desktop.executableFile = BuiltBundleExecutable();
    desktop.screens = OffscreenScreens();
    // If the pictures failed to load, null would compare equal to null below and the cases would
    // prove nothing.
    ASSERT_TRUE(AItabCS2() && AItabCS3() && AItabCS4());
    struct Case {
        std::int32_t version;
        PictureRef setup;
        PictureRef tab;
    };
    // 13 has pictures of its own, 14 and above share one pair, and everything below 13, including
    // 0 and -1, takes the CS2 pair.
    const Case cases[] = {{13, AIsetupCS3(), AItabCS3()}, {14, AIsetupCS4(), AItabCS4()},
                          {15, AIsetupCS4(), AItabCS4()}, {12, AIsetupCS2(), AItabCS2()},
                          {11, AIsetupCS2(), AItabCS2()}, {10, AIsetupCS2(), AItabCS2()},
                          {0, AIsetupCS2(), AItabCS2()},  {-1, AIsetupCS2(), AItabCS2()}};
    for (const Case& c : cases) {
        Globals::AIVersion = c.version;
        palette().Update();
        EXPECT_EQ(palette().Canvas1().Backdrop(), c.setup) << c.version;
        EXPECT_EQ(palette().Canvas2().Backdrop(), c.tab) << c.version;
    }
    // The version is a global that later tests would otherwise inherit.
    Globals::AIVersion = 0;
}

TEST(forPrefsDefaults, PositionUsesTheScreenCrosswiseWhereThePaletteShowsWhole)
{
    const struct {
        const char* name;
        ScreenRect screen;
        int top;
        int left;
    } cases[] = {
        {"1440x900", {0, 0, 1440, 900}, 570, 300},
        {"1024x768", {0, 0, 1024, 768}, 362, 234},
        {"1440x900 with a top bar and a dock", {0, 0, 1440, 900, {70, 27, 1370, 873}}, 570, 300},
        // Crosswise the palette would be partly or wholly off the free area: it moves the least.
        {"280x200", {0, 0, 280, 200}, 0, 0},
        {"1440x900 right of another screen", {1920, 0, 1440, 900}, 570, 1920},
        {"100x100", {0, 0, 100, 100}, 0, 0},
    };
    ScopedDesktop desktop;
    // Top is half the screen's width less 150 and left is half its height less 150, so 1024 x 768
    // gives 362 and 234. The result is then moved into the free area: 280 x 200 gives -10 and -50,
    // which become 0 and 0. On the screen that begins at 1920 the left of 300 is raised to 1920.
    // In 100 x 100 the palette cannot fit, and it is placed at the top left corner.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.screens = {c.screen};
        forPrefs::SetDefault();
        EXPECT_EQ(forPrefs::prefsWinTop, c.top);
        EXPECT_EQ(forPrefs::prefsWinLeft, c.left);
        EXPECT_EQ(forPrefs::prefsWinWidfh, 150);
        EXPECT_EQ(forPrefs::prefsWinHeight, 150);
        EXPECT_TRUE(forPrefs::prefsSimultaneousQuit && forPrefs::prefsIsHierarchical && forPrefs::prefsShowIcon);
        EXPECT_FALSE(forPrefs::prefsWinMini || forPrefs::prefsShowNameExt);
    }
}

} // namespace
