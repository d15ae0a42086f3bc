#pragma once

#include <QString>

#include <functional>

// Opens the address in the desktop's web browser. Nothing is answered: an address that no
// browser takes is dropped.
void ShowURL(const QString& url);

// Tests receive each address instead of the browser; an empty handler brings the browser back.
void SetShowURLHandlerForTesting(std::function<void(const QString&)> handler);
