/*
 * Wraps a QPushButton as a Control and passes its clicks to Action, whether they come from the
 * user or from Push.
 */
#include "PushButton.h"

#include "Font.h"

#include <QPushButton>

PushButton::PushButton(QWidget* parent) : Control(new QPushButton(parent))
{
    // Otherwise Qt could make a focused button in a dialog the default, whatever SetDefault chose.
    Button().setAutoDefault(false);
    QObject::connect(&Button(), &QPushButton::clicked, [this] {
        // Read at each click, so Action may be set later.
        if (Action)
            Action(*this);
    });
}

QPushButton& PushButton::Button() const { return static_cast<QPushButton&>(Widget()); }

QString PushButton::Caption() const { return Button().text(); }
void PushButton::SetCaption(const QString& caption) { Button().setText(caption); }
bool PushButton::Default() const { return Button().isDefault(); }
void PushButton::SetDefault(bool isDefault) { Button().setDefault(isDefault); }
void PushButton::SetFont(const QString& family, int size) { Button().setFont(FrameworkFont(family, size)); }
void PushButton::Push() { Button().click(); }
