#pragma once

#include "FolderItem.h"
#include "IconMBS.h"
#include "Picture.h"

#include <cstdint>

// The desktop's icon of a file or folder as a picture with its mask, for a list row.
namespace GetIconImage {

// The icon at that size with its mask drawn into the picture's own mask; nil when the item
// has no icon.
PictureRef GetIcon(const FolderItem& item, std::int32_t width, std::int32_t height);

// The icon's image, and its mask, drawn at that size; nil when no picture can be made.
PictureRef GetIconImage(const IconMBS& icon, std::int32_t width, std::int32_t height);
PictureRef GetIconMask(const IconMBS& icon, std::int32_t width, std::int32_t height);

} // namespace GetIconImage
