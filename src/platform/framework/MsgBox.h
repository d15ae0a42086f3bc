#pragma once

#include <QString>

// Shows the text in a modal message box and returns when the user has dismissed it;
// a carriage return starts a new line. Nothing is answered.
void MsgBox(const QString& text);
