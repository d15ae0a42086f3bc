#include "Label.h"

#include "Font.h"
#include "Text.h"

#include <QLabel>

Label::Label(QWidget* parent) : Control(new QLabel(parent))
{
    TheLabel().setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TheLabel().setTextFormat(Qt::PlainText);
}

QLabel& Label::TheLabel() const { return static_cast<QLabel&>(Widget()); }

void Label::SetText(const QString& text)
{
    text_ = text;
    TheLabel().setText(LinesFromCarriageReturns(text));
}

void Label::SetFont(const QString& family, int size, bool bold)
{
    TheLabel().setFont(FrameworkFont(family, size, bold));
}

void Label::SetTextColor(Color color)
{
    QPalette palette = TheLabel().palette();
    palette.setColor(QPalette::WindowText, QColor(color.red, color.green, color.blue));
    TheLabel().setPalette(palette);
}

void Label::SetMultiline(bool multiline) { TheLabel().setWordWrap(multiline); }

void Label::SetSelectable(bool selectable)
{
    TheLabel().setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}
