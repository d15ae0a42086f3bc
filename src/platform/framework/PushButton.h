#pragma once

#include "Control.h"

#include <QString>

#include <functional>

class QPushButton;

// A push button. The default button is pressed by the Return key.
class PushButton : public Control {
public:
    explicit PushButton(QWidget* parent);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Default() const;
    void SetDefault(bool isDefault);
    void SetFont(const QString& family, int size);
    // Presses the button as a click would.
    void Push();

    std::function<void(PushButton&)> Action;

private:
    QPushButton& Button() const;
};
