/*
 * Holds one drawing with alpha and hands it out as two pictures, opaque colours and a grey mask.
 * The pixels are made on first need. An adopted picture or mask is handed out in place of a
 * derived one until drawing or clearing discards both.
 */
#include "CGPictureContextMBS.h"

#include <QPainter>

namespace {

QImage OpaqueColours(const QImage& drawn)
{
    // Unpremultiplied first, so that forcing alpha to 255 keeps the true colour: half-transparent
    // red is stored as about (128, 0, 0) and must come out as 255 red, not dark red.
    QImage result = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            pixels[x] = qAlpha(pixels[x]) == 0 ? qRgb(255, 255, 255) : (pixels[x] | 0xff000000u);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage AlphaAsMask(const QImage& drawn)
{
    QImage result(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            // The mask is inverted alpha: 255 gives black 0, 64 gives 191, 0 gives white 255. Rows
            // are read as 32-bit pixels, so an adopted drawing must have such a format.
            const int grey = 255 - qAlpha(source[x]);
            pixels[x] = qRgb(grey, grey, grey);
        }
    }
    return result;
}

} // namespace

// One bad dimension zeroes both, so testing width_ alone is enough elsewhere.
CGPictureContextMBS::CGPictureContextMBS(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0)
{
}

void CGPictureContextMBS::MakePixels()
{
    // Most contexts take a drawing made before and never need pixels of their own.
    if (!image_.isNull() || width_ == 0)
        return;
    image_ = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
}

void CGPictureContextMBS::ClearRect(const CGRect& rect)
{
    // While blank_ holds there is nothing to erase, and image_ may not exist yet for a painter to
    // open.
    if (width_ == 0 || blank_)
        return;
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), Qt::transparent);
    picture_ = QImage();
    mask_ = QImage();
}

PictureRef CGPictureContextMBS::CopyPicture()
{
    if (width_ == 0)
        return nullptr;
    MakePixels();
    return std::make_shared<Picture>(picture_.isNull() ? OpaqueColours(image_) : picture_);
}

PictureRef CGPictureContextMBS::CopyPictureMask()
{
    if (width_ == 0)
        return nullptr;
    MakePixels();
    return std::make_shared<Picture>(mask_.isNull() ? AlphaAsMask(image_) : mask_);
}

QImage& CGPictureContextMBS::PixelsForDrawing()
{
    MakePixels();
    // Done before the reference is returned, because later writes through it are not seen here.
    blank_ = false;
    picture_ = QImage();
    mask_ = QImage();
    return image_;
}

// A null picture or mask is accepted; the copy methods then derive it from the drawing.
void CGPictureContextMBS::AdoptDrawing(const QImage& drawn, const QImage& picture, const QImage& mask)
{
    image_ = drawn;
    picture_ = picture;
    mask_ = mask;
    blank_ = false;
}
