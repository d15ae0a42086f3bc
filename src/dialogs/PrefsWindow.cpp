/*
 * Shows four settings as check boxes and writes them back only when OK is pressed. Event_Open
 * fills the boxes from the current state, three from forPrefs and the tree mode from the list that
 * the dialog was given. Both buttons close the dialog and then bring the host to the front, so
 * they differ only in whether the boxes are read first.
 */
#include "PrefsWindow.h"

#include "Globals.h"
#include "TabOrder.h"
#include "forPrefs.h"

namespace {
const QString dialogFont = QStringLiteral("Lucida Grande");
constexpr int checkBoxTextSize = 12;
// The buttons take the framework's own button text size.
constexpr int defaultTextSize = 0;

CheckBox& AddCheckBox(CheckBox& box, const QString& caption, int left, int top, int width, int height, bool value)
{
    box.SetFont(dialogFont, checkBoxTextSize);
    box.SetBounds(left, top, width, height);
    box.SetLocks(false, false, false, true);
    box.SetCaption(caption);
    box.SetValue(value);
    return box;
}

PushButton& AddButton(PushButton& button, const QString& caption, int left, int top, int width, int height)
{
    button.SetFont(dialogFont, defaultTextSize);
    button.SetBounds(left, top, width, height);
    button.SetLocks(false, false, false, true);
    button.SetCaption(caption);
    return button;
}
} // namespace

// OK sets the tree mode directly on this list, so the list has to stay alive for as long as the
// dialog is open.
PrefsWindow& PrefsWindow::Instance(Listbox& list) { return Window::Implicit<PrefsWindow>(list); }

void PrefsWindow::Layout()
{
    SetFrame(WindowFrame::MovableModal);
    SetPlacement(WindowPlacement::Default);
    SetWidth(319);
    SetHeight(204);
    SetMinWidth(64);
    SetMinHeight(64);
    SetMaxWidth(32000);
    SetMaxHeight(32000);
    SetTitle(QStringLiteral("Quillet AI 設定"));
    SetCloseButton(false);
    SetResizable(false);
    SetVisible(true);
}

void PrefsWindow::CreateControls() { CreateControls0(); }

void PrefsWindow::CreateControls0()
{
    // The \r in the caption makes two lines, hence a height of 32 where the one-line boxes have
    // 20. The value passed here is only a starting state that Event_Open overwrites, as with the
    // other three boxes.
    CheckBox& quitTogether =
        AddCheckBox(AddControl<CheckBox>(QStringLiteral("CheckBox1"), nullptr),
                    QStringLiteral("Illustrator 終了と同時に\rクイレットも終了する"), 20, 16, 190, 32, true);

    // The right edge is 231 + 69 = 300, the same as the rule's 19 + 281, which leaves 19 of the
    // window's width of 319. Cancel ends at 134 + 85 = 219, 12 short of this button.
    PushButton& ok = AddButton(AddControl<PushButton>(QStringLiteral("PushButton1"), nullptr), QStringLiteral("OK"),
                               231, 164, 69, 20);
    ok.SetDefault(true);
    ok.Action = [this](PushButton&) { PushButton1_Action(); };

    PushButton& cancel = AddButton(AddControl<PushButton>(QStringLiteral("PushButton2"), nullptr),
                                   QStringLiteral("キャンセル"), 134, 164, 85, 20);
    cancel.Action = [this](PushButton&) { PushButton2_Action(); };

    Separator& rule = AddControl<Separator>(QStringLiteral("Separator2"), nullptr);
    rule.SetBounds(19, 60, 281, 4);
    rule.SetLocks(false, false, false, true);

    // The three lower boxes stand 25 apart (76, 101, 126). A fourth at 151 would end at 171, below
    // the top of the buttons at 164, so the window would have to grow and the buttons move down.
    CheckBox& tree = AddCheckBox(AddControl<CheckBox>(QStringLiteral("CheckBox2"), nullptr),
                                 QStringLiteral("フォルダの中をリスト表示する"), 20, 76, 195, 20, false);
    CheckBox& icons = AddCheckBox(AddControl<CheckBox>(QStringLiteral("CheckBox3"), nullptr),
                                  QStringLiteral("アイコンを表示する"), 20, 101, 133, 20, false);
    CheckBox& extensions = AddCheckBox(AddControl<CheckBox>(QStringLiteral("CheckBox4"), nullptr),
                                       QStringLiteral("拡張子を表示する"), 20, 126, 119, 20, false);

    // By these numbers OK comes first, then Cancel, the rule and the check boxes from top to
    // bottom; the order in which the controls are created above is different.
    SetTabOrder({{&quitTogether, 7}, {&ok, 0}, {&cancel, 3}, {&rule, 6}, {&tree, 9}, {&icons, 10}, {&extensions, 11}});
}

void PrefsWindow::Event_Open()
{
    CheckBox1().SetValue(forPrefs::prefsSimultaneousQuit);
    // The list's mode of this run, which reaches the stored setting only when the palette closes.
    CheckBox2().SetValue(list_.Hierarchical());
    CheckBox3().SetValue(forPrefs::prefsShowIcon);
    CheckBox4().SetValue(forPrefs::prefsShowNameExt);
}

void PrefsWindow::PushButton1_Action()
{
    // All boxes are read before Close, so that no control is used once its window has closed. The
    // settings must also be in place before SetFront, since the refresh that follows the host's
    // return is what shows them.
    forPrefs::prefsSimultaneousQuit = CheckBox1().Value();
    // The rows follow at the refresh that the host's return to the front brings.
    list_.SetHierarchical(CheckBox2().Value());
    forPrefs::prefsShowIcon = CheckBox3().Value();
    forPrefs::prefsShowNameExt = CheckBox4().Value();
    Close();
    Globals::SetFront(Globals::IllustratorCreator);
}

// Nothing has to be undone: ticking a box changes neither forPrefs nor the list until
// PushButton1_Action runs.
void PrefsWindow::PushButton2_Action()
{
    Close();
    Globals::SetFront(Globals::IllustratorCreator);
}
