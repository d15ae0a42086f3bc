#pragma once

#include <QString>

// One button of a MessageDialog.
class MessageDialogButton {
public:
    MessageDialogButton(QString caption, bool visible) : caption_(std::move(caption)), visible_(visible) {}

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    QString caption_;
    bool visible_;
};

// A modal alert: title, icon, a message, an explanation under it, and up to three buttons.
// As made, only the action button ("OK") shows; a carriage return in the texts starts a line.
class MessageDialog {
public:
    // The icons: -1 none, 0 note, 1 caution, 2 stop, 3 question.
    enum IconKind { NoIcon = -1, NoteIcon = 0, CautionIcon = 1, StopIcon = 2, QuestionIcon = 3 };

    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    int Icon() const { return icon_; }
    void SetIcon(int icon) { icon_ = icon; }
    const QString& Message() const { return message_; }
    void SetMessage(const QString& message) { message_ = message; }
    const QString& Explanation() const { return explanation_; }
    void SetExplanation(const QString& explanation) { explanation_ = explanation; }

    MessageDialogButton& ActionButton() { return actionButton_; }
    MessageDialogButton& AlternateActionButton() { return alternateActionButton_; }
    MessageDialogButton& CancelButton() { return cancelButton_; }

    // Shows the dialog and waits for a button: the button pressed, or null when the dialog
    // was closed without one.
    MessageDialogButton* ShowModal();

private:
    QString title_;
    int icon_ = NoteIcon;
    QString message_;
    QString explanation_;
    MessageDialogButton actionButton_{QStringLiteral("OK"), true};
    MessageDialogButton alternateActionButton_{QStringLiteral("Don't Save"), false};
    MessageDialogButton cancelButton_{QStringLiteral("Cancel"), false};
};
