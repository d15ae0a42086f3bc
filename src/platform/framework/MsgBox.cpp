#include "MsgBox.h"

#include "Text.h"

#include <QMessageBox>

namespace {
std::function<void(const QString&)>& TestHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void MsgBox(const QString& text)
{
    if (TestHandler()) {
        TestHandler()(text);
        return;
    }
    QMessageBox box;
    box.setText(LinesFromCarriageReturns(text));
    box.setTextFormat(Qt::PlainText);
    (void)box.exec();
}

void SetMsgBoxHandlerForTesting(std::function<void(const QString&)> handler)
{
    TestHandler() = std::move(handler);
}
