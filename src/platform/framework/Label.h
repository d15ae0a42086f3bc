#pragma once

#include "Color.h"
#include "Control.h"

#include <QString>

class QLabel;

// A text label. A carriage return in its text starts a new line.
class Label : public Control {
public:
    explicit Label(QWidget* parent);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    void SetFont(const QString& family, int size, bool bold = false);
    void SetTextColor(Color color);
    void SetMultiline(bool multiline);
    void SetSelectable(bool selectable);

private:
    QLabel& TheLabel() const;
    QString text_;
};
