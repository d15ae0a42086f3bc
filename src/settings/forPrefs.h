#pragma once

#include "Dictionary.h"

#include <cstdint>

// The system's settings: module-level values, read from the preferences file once at start
// and written back whole at quit.
namespace forPrefs {

// The palette's geometry in pixels (the width is spelled so) and its shaded flag.
inline std::int32_t prefsWinTop = 0;
inline std::int32_t prefsWinLeft = 0;
inline std::int32_t prefsWinWidfh = 0;
inline std::int32_t prefsWinHeight = 0;
inline bool prefsWinMini = false;
// Quit together with the host; tree rather than flat list; file icons; file-name extensions.
inline bool prefsSimultaneousQuit = false;
inline bool prefsIsHierarchical = false;
inline bool prefsShowIcon = false;
inline bool prefsShowNameExt = false;

// The settings dictionary as read from the file; keys besides the two are written back.
inline DictionaryRef PrefDict;

void ReadPrefs();
void SavePrefs();
void SetDefault();
// The palette's geometry alone to its defaults, as SetDefault sets it.
void SetDefaultGeometry();

} // namespace forPrefs
