#pragma once

#include "Control.h"

#include <QString>

class QCheckBox;

// A check box. A carriage return in its caption starts a new line.
class CheckBox : public Control {
public:
    explicit CheckBox(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Value() const;
    void SetValue(bool value);
    void SetFont(const QString& family, int size);

private:
    QCheckBox& Box() const;
    QString caption_;
};
