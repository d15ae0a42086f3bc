#pragma once

#include <QString>

// Opens the address in the desktop's web browser. Nothing is answered: an address that no
// browser takes is dropped.
void ShowURL(const QString& url);
