#include "MessageDialog.h"

#include "Text.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

MessageDialogResponder& TestResponder()
{
    static MessageDialogResponder responder;
    return responder;
}

QMessageBox::Icon BoxIcon(int icon)
{
    switch (icon) {
    case MessageDialog::NoteIcon:
        return QMessageBox::Information;
    case MessageDialog::CautionIcon:
        return QMessageBox::Warning;
    case MessageDialog::StopIcon:
        return QMessageBox::Critical;
    case MessageDialog::QuestionIcon:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

MessageDialogButton* MessageDialog::ShowModal()
{
    if (TestResponder())
        return TestResponder()(*this);

    QMessageBox box;
    box.setWindowTitle(title_);
    box.setIcon(BoxIcon(icon_));
    box.setTextFormat(Qt::PlainText);
    box.setText(LinesFromCarriageReturns(message_));
    box.setInformativeText(LinesFromCarriageReturns(explanation_));

    std::map<QAbstractButton*, MessageDialogButton*> buttons;
    const auto add = [&](MessageDialogButton& button, QMessageBox::ButtonRole role) {
        if (!button.Visible())
            return static_cast<QAbstractButton*>(nullptr);
        QAbstractButton* added = box.addButton(button.Caption(), role);
        buttons.emplace(added, &button);
        return added;
    };
    QAbstractButton* action = add(actionButton_, QMessageBox::AcceptRole);
    add(alternateActionButton_, QMessageBox::DestructiveRole);
    if (QAbstractButton* cancel = add(cancelButton_, QMessageBox::RejectRole))
        box.setEscapeButton(cancel);
    if (action)
        box.setDefaultButton(qobject_cast<QPushButton*>(action));

    (void)box.exec();
    const auto pressed = buttons.find(box.clickedButton());
    return pressed == buttons.end() ? nullptr : pressed->second;
}

void SetMessageDialogResponderForTesting(MessageDialogResponder responder)
{
    TestResponder() = std::move(responder);
}
