#pragma once

#include <QString>

// The online help page that the settings menu's "ヘルプ" opens.
inline const QString OnlineHelpAddress = QStringLiteral("https://larkmoor.example/quillet-ai/help/");
