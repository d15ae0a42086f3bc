#include "ShowURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString&)>& TestHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

void ShowURL(const QString& url)
{
    if (TestHandler()) {
        TestHandler()(url);
        return;
    }
    (void)QDesktopServices::openUrl(QUrl(url));
}

void SetShowURLHandlerForTesting(std::function<void(const QString&)> handler)
{
    TestHandler() = std::move(handler);
}
