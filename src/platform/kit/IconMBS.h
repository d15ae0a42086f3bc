#pragma once

#include "CGPictureContextMBS.h"
#include "Color.h"
#include "FolderItem.h"
#include "Picture.h"

#include <memory>

// The desktop's icon for a file-system item, from the freedesktop icon theme: the folder icon
// for a folder, the icon of the file's type (found by its name, never by its content) for a file.
class IconMBS {
public:
    // What DrawIconCGContext draws: the icon itself, or its shape in black.
    static constexpr int kDrawImage = 4;
    static constexpr int kDrawMask = 2;

    explicit IconMBS(const FolderItem& item);
    ~IconMBS();

    // False when the item does not exist or the theme has no icon for it.
    bool Valid() const { return icon_ != nullptr; }

    // Draws the icon scaled into the rectangle; nothing when it is not valid.
    void DrawIcon(Graphics& graphics, int x, int y, int width, int height) const;
    // Draws into the context: the icon's mask in black when flags hold kDrawMask but not
    // kDrawImage, else the icon. Nothing for an invalid icon or a null context. The
    // alignment, transform and label colour are not used.
    void DrawIconCGContext(CGContextHandle context, double x, double y, double width, double height, int align,
                           int transform, int flags, Color labelColor) const;

    struct ThemeIcon;

private:
    std::shared_ptr<ThemeIcon> icon_;
};
