#include "CheckBox.h"

#include "Font.h"
#include "Text.h"

#include <QCheckBox>

CheckBox::CheckBox(QWidget* parent) : Control(new QCheckBox(parent)) {}

QCheckBox& CheckBox::Box() const { return static_cast<QCheckBox&>(Widget()); }

void CheckBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    Box().setText(LinesFromCarriageReturns(caption));
}

bool CheckBox::Value() const { return Box().isChecked(); }
void CheckBox::SetValue(bool value) { Box().setChecked(value); }
void CheckBox::SetFont(const QString& family, int size) { Box().setFont(FrameworkFont(family, size)); }
