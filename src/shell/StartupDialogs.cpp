/*
 * Builds the modal warnings for a start without the host and carries out the answer. Both
 * functions take a dialog from one shared builder, add their texts, and compare the button that
 * the modal call returns with the dialog's own buttons by address.
 */
#include "StartupDialogs.h"

#include "Application.h"
#include "FollowTheHost.h"
#include "Globals.h"
#include "MessageDialog.h"

namespace {

const QString CR = QStringLiteral("\r");

// Sets what both warnings share, with the action button as the one that quits. The caller owns the
// dialog and adds the message, the explanation and, if wanted, the second button.
std::unique_ptr<MessageDialog> NewStartupDialog()
{
    auto dialog = std::make_unique<MessageDialog>();
    dialog->SetTitle(QStringLiteral("Quillet AI の警告"));
    dialog->SetIcon(MessageDialog::CautionIcon);
    dialog->ActionButton().SetCaption(QStringLiteral("終了"));
    return dialog;
}

} // namespace

void Globals::ShowStartupDialogQuit()
{
    const auto dialog = NewStartupDialog();
    dialog->SetMessage(QStringLiteral("Adobe Illustrator® が起動していません。"));
    dialog->SetExplanation(QStringLiteral("Illustrator を起動してから") + CR
                           + QStringLiteral("Quillet AI を起動してください。"));

    SetFrontMyself();
    if (dialog->ShowModal() == &dialog->ActionButton())
        Quit(0);
}

void Globals::ShowStartupDialogAsk()
{
    const auto dialog = NewStartupDialog();
    dialog->AlternateActionButton().SetVisible(true);
    dialog->AlternateActionButton().SetCaption(QStringLiteral("続行"));
    dialog->SetMessage(QStringLiteral("Adobe Illustrator® が起動していません。"));
    dialog->SetExplanation(
        QStringLiteral("Illustrator が起動していないので") + CR + QStringLiteral("クイレットは表示されません。") + CR
        + QStringLiteral("（Illustrator を起動すれば表示されます）") + CR + QStringLiteral("このまま続行しますか？"));

    SetFrontMyself();
    // The pointer is matched against buttons reached through the dialog, so the dialog must still
    // exist here. A result that matches neither, null included, neither quits nor starts
    // following.
    MessageDialogButton* pressed = dialog->ShowModal();
    if (pressed == &dialog->ActionButton()) {
        Quit(0);
    } else if (pressed == &dialog->AlternateActionButton()) {
        // This hides the palette until the host comes to the front.
        StartFollowingTheHost();
    }
}
