#pragma once

#include <QString>

#include <functional>

// Shows the text in a modal message box and returns when the user has dismissed it;
// a carriage return starts a new line. Nothing is answered.
void MsgBox(const QString& text);

// Tests see each text, as it was passed, instead of a box; an empty handler brings the box back.
void SetMsgBoxHandlerForTesting(std::function<void(const QString&)> handler);
