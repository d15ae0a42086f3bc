/*
 * Checks the settings dialog: its layout and keyboard order, the loading of its boxes, and what
 * OK, Cancel and a close request leave behind. Values carries the same four booleans between the
 * stored state, the boxes and the test cases, with one pair of helpers for the state and one for
 * the boxes. The dialog is a single instance that loads its boxes as it opens, so a test sets the
 * state before OpenedDialog and closes the dialog before the next case. HostAndMyself records
 * which process comes forward afterwards.
 */
#include "PrefsWindow.h"

#include "Application.h"
#include "Window1.h"
#include "forPrefs.h"

#include "support/HostAndMyself.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The settings and the list's mode as the dialog sees them, and the boxes it shows.
struct Values {
    bool simultaneousQuit;
    // Taken from the palette's list itself and not from forPrefs::prefsIsHierarchical, which may
    // differ while the palette is open.
    bool listIsHierarchical;
    bool showIcon;
    bool showNameExt;
};

class PrefsWindowTest : public ::testing::Test {
protected:
    // The settings are global and outlive a test, so each one starts from the defaults.
    void SetUp() override { forPrefs::SetDefault(); }
    void TearDown() override { ForgetRun(); }

    // The list that the palette's settings menu gives the dialog.
    static Listbox& PaletteList() { return Window1::Instance().ListBox1(); }
    static void SetValues(const Values& v)
    {
        forPrefs::prefsSimultaneousQuit = v.simultaneousQuit;
        Window1::Instance().ListBox1().SetHierarchical(v.listIsHierarchical);
        forPrefs::prefsShowIcon = v.showIcon;
        forPrefs::prefsShowNameExt = v.showNameExt;
    }
    static Values StoredValues()
    {
        return {forPrefs::prefsSimultaneousQuit, Window1::Instance().ListBox1().Hierarchical(), forPrefs::prefsShowIcon,
                forPrefs::prefsShowNameExt};
    }
    // The check boxes 1 to 4 stand in the order of the members of Values. SetBoxes relies on the
    // same order, and the two must change together.
    static Values Boxes(const PrefsWindow& dialog)
    {
        return {dialog.CheckBox1().Value(), dialog.CheckBox2().Value(), dialog.CheckBox3().Value(),
                dialog.CheckBox4().Value()};
    }
    static void SetBoxes(PrefsWindow& dialog, const Values& v)
    {
        dialog.CheckBox1().SetValue(v.simultaneousQuit);
        dialog.CheckBox2().SetValue(v.listIsHierarchical);
        dialog.CheckBox3().SetValue(v.showIcon);
        dialog.CheckBox4().SetValue(v.showNameExt);
    }
    // Opens the dialog without ShowModal, so control returns to the test while the dialog is open
    // and the test can press the buttons itself.
    static PrefsWindow& OpenedDialog()
    {
        PrefsWindow& dialog = PrefsWindow::Instance(PaletteList());
        dialog.OpenWindow();
        return dialog;
    }
    // Compared member by member, so that a failure names the setting that differs.
    static void ExpectValues(const Values& actual, const Values& expected)
    {
        EXPECT_EQ(actual.simultaneousQuit, expected.simultaneousQuit);
        EXPECT_EQ(actual.listIsHierarchical, expected.listIsHierarchical);
        EXPECT_EQ(actual.showIcon, expected.showIcon);
        EXPECT_EQ(actual.showNameExt, expected.showNameExt);
    }

    HostAndMyself processes;
};

TEST_F(PrefsWindowTest, OpensInTheMiddleOfTheMainScreen)
{
    const PrefsWindow& dialog = OpenedDialog();
    // The expected place is computed from the real screen. With an available area of 1440 by 900
    // at 0, 0 the centre is 719, 449, which puts the dialog's left top corner at 560, 348.
    QRect expected(QPoint(), QSize(319, 204));
    expected.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(QRect(dialog.Left(), dialog.Top(), dialog.Width(), dialog.Height()), expected);
}

// Every setting takes both values, and in the first two cases neighbours differ, so that two
// neighbouring settings mixed up would show.
const Values valueCases[] = {
    {true, false, true, false},
    {false, true, false, true},
    {true, true, true, true},
    {false, false, false, false},
};

TEST_F(PrefsWindowTest, ControlsStandAsLaidOutWithOkAsDefaultButton)
{
    // The controls are checked on the instance alone, without opening it: the layout does not
    // depend on OpenWindow.
    const PrefsWindow& dialog = PrefsWindow::Instance(PaletteList());
    EXPECT_EQ(dialog.Width(), 319);
    EXPECT_EQ(dialog.Height(), 204);
    EXPECT_EQ(dialog.Widget().windowTitle(), QStringLiteral("Quillet AI 設定"));
    EXPECT_FALSE(dialog.Resizable());
    struct Placed {
        const Control& control;
        QRect bounds;
    };
    // Bounds are left, top, width and height. OK ends at 231 + 69 = 300, as does the separator at
    // 19 + 281, and Cancel ends at 134 + 85 = 219, 12 before OK.
    const Placed placed[] = {
        {dialog.CheckBox1(), {20, 16, 190, 32}},    {dialog.PushButton1(), {231, 164, 69, 20}},
        {dialog.PushButton2(), {134, 164, 85, 20}}, {dialog.Separator2(), {19, 60, 281, 4}},
        {dialog.CheckBox2(), {20, 76, 195, 20}},    {dialog.CheckBox3(), {20, 101, 133, 20}},
        {dialog.CheckBox4(), {20, 126, 119, 20}},
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(QRect(p.control.Left(), p.control.Top(), p.control.Width(), p.control.Height()), p.bounds)
            << p.control.Name().toStdString();
    }
    // The carriage return breaks this caption into two lines, for which the box is 32 high where
    // the others have 20.
    EXPECT_EQ(dialog.CheckBox1().Caption(), QStringLiteral("Illustrator 終了と同時に\rクイレットも終了する"));
    EXPECT_EQ(dialog.CheckBox2().Caption(), QStringLiteral("フォルダの中をリスト表示する"));
    EXPECT_EQ(dialog.CheckBox3().Caption(), QStringLiteral("アイコンを表示する"));
    EXPECT_EQ(dialog.CheckBox4().Caption(), QStringLiteral("拡張子を表示する"));
    EXPECT_EQ(dialog.PushButton1().Caption(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.PushButton2().Caption(), QStringLiteral("キャンセル"));
    EXPECT_TRUE(dialog.PushButton1().Default());
    EXPECT_FALSE(dialog.PushButton2().Default());
}

TEST_F(PrefsWindowTest, TabMovesFromOkToCancelThenDownTheBoxes)
{
    PrefsWindow& dialog = OpenedDialog();
    dialog.Widget().show();
    // Qt reports a focus widget only in an active window, so the activation has to be processed
    // before focus is set and the first key is sent.
    dialog.Widget().activateWindow();
    QApplication::processEvents();
    // OK stands at both ends of the list, so the last of the six Tabs checks that the focus wraps
    // round.
    const Control* order[] = {&dialog.PushButton1(), &dialog.PushButton2(), &dialog.CheckBox1(),  &dialog.CheckBox2(),
                              &dialog.CheckBox3(),   &dialog.CheckBox4(),   &dialog.PushButton1()};
    order[0]->Widget().setFocus(Qt::OtherFocusReason);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // Each key goes to whatever holds the focus now, so a step starts where the one before it
        // ended.
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        EXPECT_EQ(QApplication::focusWidget(), &order[i]->Widget()) << "after " << order[i - 1]->Name().toStdString();
    }
}

TEST_F(PrefsWindowTest, BoxesLoadFromTheSettingsAndTheListsCurrentMode)
{
    for (const Values& v : valueCases) {
        SetValues(v);
        // The stored mode is the opposite of the list's, and the dialog must not read it.
        forPrefs::prefsIsHierarchical = !v.listIsHierarchical;
        PrefsWindow& dialog = OpenedDialog();
        ExpectValues(Boxes(dialog), v);
        // Cancel closes the dialog without storing, so the next case loads its boxes anew.
        dialog.PushButton2_Action();
    }
}

TEST_F(PrefsWindowTest, OkStoresTheBoxesAndBringsTheHostForward)
{
    for (const Values& v : valueCases) {
        // The state starts as the opposite of what the boxes will say, so a setting that OK failed
        // to store would show in every case.
        SetValues({!v.simultaneousQuit, !v.listIsHierarchical, !v.showIcon, !v.showNameExt});
        forPrefs::prefsIsHierarchical = false;
        PrefsWindow& dialog = OpenedDialog();
        SetBoxes(dialog, v);
        dialog.PushButton1_Action();
        ExpectValues(StoredValues(), v);
        // The stored mode follows the list only when the palette closes.
        EXPECT_FALSE(forPrefs::prefsIsHierarchical);
    }
    // One entry for each case: the host comes forward once per OK, and nothing else does.
    EXPECT_EQ(processes.BroughtToFront(), std::vector<ProcessId>(std::size(valueCases), HostAndMyself::host));
}

TEST_F(PrefsWindowTest, CancelStoresNothingAndBringsTheHostForward)
{
    const Values before{true, false, true, false};
    SetValues(before);
    PrefsWindow& dialog = OpenedDialog();
    // Each box is turned to the opposite of its setting, so anything that Cancel stored would be
    // seen.
    SetBoxes(dialog, {false, true, false, true});
    dialog.PushButton2_Action();
    ExpectValues(StoredValues(), before);
    EXPECT_EQ(processes.BroughtToFront(), std::vector<ProcessId>{HostAndMyself::host});
}

TEST_F(PrefsWindowTest, ShowModalReturnsOnceOkClosedTheDialog)
{
    SetValues({false, true, false, false});
    // Queued before ShowModal, this runs inside the dialog's own event loop and reaches the same
    // instance. Without it ShowModal would wait for a user.
    QTimer::singleShot(0, [] {
        PrefsWindow& dialog = PrefsWindow::Instance(PaletteList());
        dialog.CheckBox3().SetValue(true);
        dialog.PushButton1().Push();
    });
    PrefsWindow& dialog = OpenedDialog();
    dialog.ShowModal();
    EXPECT_TRUE(forPrefs::prefsShowIcon);
    EXPECT_FALSE(dialog.Widget().isVisible());
    EXPECT_EQ(processes.BroughtToFront(), std::vector<ProcessId>{HostAndMyself::host});
    // Closing ended the instance: the next opening loads the boxes anew.
    forPrefs::prefsShowNameExt = true;
    // The box shows the value set after the closing, which a dialog kept from before would not
    // have loaded.
    EXPECT_TRUE(OpenedDialog().CheckBox4().Value());
}

TEST_F(PrefsWindowTest, ReturnPressesOk)
{
    SetValues({false, false, false, false});
    PrefsWindow& dialog = OpenedDialog();
    dialog.Widget().show();
    dialog.Widget().activateWindow();
    QApplication::processEvents();
    // The focus is on a check box and not on OK, so Return has to reach the default button from
    // elsewhere in the dialog.
    dialog.CheckBox3().Widget().setFocus(Qt::OtherFocusReason);
    // Changed only in the box: the setting turns true only if Return really ran the OK action.
    dialog.CheckBox1().SetValue(true);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_TRUE(forPrefs::prefsSimultaneousQuit);
    EXPECT_EQ(processes.BroughtToFront(), std::vector<ProcessId>{HostAndMyself::host});
}
TEST_F(PrefsWindowTest, WindowManagerCannotCloseTheDialogWithoutACloseBox)
{
    PrefsWindow& dialog = OpenedDialog();
    dialog.Widget().show();
    // Sent by hand, this event stands for the window manager's request to close. The dialog must
    // neither end nor act as if Cancel was pressed, so no process comes forward.
    QCloseEvent close;
    QApplication::sendEvent(&dialog.Widget(), &close);
    EXPECT_EQ(&PrefsWindow::Instance(PaletteList()), &dialog) << "the same dialog is still open";
    EXPECT_TRUE(processes.BroughtToFront().empty());
}

} // namespace
