/*
 * Draws an icon twice, once as image and once as mask, each into a new context, and joins the two
 * by painting the mask into the image's own mask.
 */
#include "GetIconImage.h"

#include "CGPictureContextMBS.h"

namespace GetIconImage {

namespace {

enum class Copy { Picture, Mask };

PictureRef DrawnIcon(const IconMBS& icon, std::int32_t width, std::int32_t height, int flags, Copy copy)
{
    CGPictureContextMBS context(width, height);
    context.ClearRect(CGMakeRectMBS(0, 0, width, height));
    // The flags decide what is drawn and copy decides how it is read back, so callers must pass a
    // matching pair. Flush comes before the copy so that the drawing has reached the bitmap.
    icon.DrawIconCGContext(context.Handle(), 0, 0, width, height, 0, 0, flags, Color{0, 0, 0});
    context.Flush();
    return copy == Copy::Picture ? context.CopyPicture() : context.CopyPictureMask();
}

} // namespace

PictureRef GetIcon(const FolderItem& item, std::int32_t width, std::int32_t height)
{
    const IconMBS icon(item);
    if (!icon.Valid())
        return nullptr;
    PictureRef image = GetIconImage(icon, width, height);
    const PictureRef mask = GetIconMask(icon, width, height);
    // Without a mask the image is returned as it is; without an image the result is null.
    if (image && mask)
        image->Mask(true)->OpenGraphics()->DrawPicture(*mask, 0, 0);
    return image;
}

PictureRef GetIconImage(const IconMBS& icon, std::int32_t width, std::int32_t height)
{
    return DrawnIcon(icon, width, height, IconMBS::kDrawImage, Copy::Picture);
}

PictureRef GetIconMask(const IconMBS& icon, std::int32_t width, std::int32_t height)
{
    return DrawnIcon(icon, width, height, IconMBS::kDrawMask, Copy::Mask);
}

} // namespace GetIconImage
