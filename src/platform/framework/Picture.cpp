/*
 * Holds images in one pixel format with an optional mask, and draws on them or with them through
 * Graphics. Drawing a picture goes through Composited, which turns the mask's grey levels into
 * transparency at that moment, so later changes to the mask show in the next drawing.
 */
#include "Picture.h"

#include "FolderItem.h"

#include <QImageReader>
#include <QPainter>

// A size below 1 becomes 1, since an empty QImage cannot be painted on: Picture(0, 5) is 1 by 5.
// The fill is needed because new QImage memory is uninitialised.
Picture::Picture(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(Qt::white);
}

Picture::Picture(QImage image) : image_(std::move(image))
{
    if (image_.format() != QImage::Format_ARGB32_Premultiplied)
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Picture::~Picture() = default;

// A new mask is all black, which hides nothing, so creating it leaves the picture's look
// unchanged. The picture keeps ownership; without create the result may be null.
Picture* Picture::Mask(bool create)
{
    if (!mask_ && create) {
        mask_ = std::make_unique<Picture>(Width(), Height());
        mask_->image_.fill(Qt::black);
    }
    return mask_.get();
}

// The painter works directly on image_, so the picture must outlive the returned Graphics.
std::unique_ptr<Graphics> Picture::OpenGraphics()
{
    return std::make_unique<Graphics>(std::make_unique<QPainter>(&image_), Width(), Height());
}

QImage Picture::Composited() const
{
    if (!mask_)
        return image_;
    // Plain ARGB32 keeps colour apart from alpha, so the loop can change alpha alone. The mask is
    // scaled to fit if its size differs.
    QImage result = image_.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = mask_->image_.convertToFormat(QImage::Format_Grayscale8)
                            .scaled(result.size());
    for (int y = 0; y < result.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* grey = mask.constScanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            // White hides and black keeps: alpha 200 under grey 51 becomes 200 * 204 / 255 = 160.
            const int alpha = qAlpha(pixels[x]) * (255 - grey[x]) / 255;
            pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), alpha);
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

PictureRef OpenAsPicture(const FolderItem& file)
{
    QImageReader reader(file.AbsolutePath());
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

Graphics::Graphics(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height)
{
}

Graphics::Graphics(std::unique_ptr<QPainter> painter, int width, int height)
    : ownedPainter_(std::move(painter)), painter_(*ownedPainter_), width_(width), height_(height)
{
}

Graphics::~Graphics() = default;

void Graphics::FillRect(int x, int y, int width, int height)
{
    painter_.fillRect(QRect(x, y, width, height), QColor(foreColor_.red, foreColor_.green, foreColor_.blue));
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    const auto mode = painter_.compositionMode();
    // Filling with a transparent colour in the usual mode would change nothing; Clear mode erases
    // the pixels, and the former mode is put back.
    painter_.setCompositionMode(QPainter::CompositionMode_Clear);
    painter_.fillRect(QRect(x, y, width, height), Qt::transparent);
    painter_.setCompositionMode(mode);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    painter_.drawImage(QPoint(x, y), picture.Composited());
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height)
{
    painter_.drawImage(QRect(x, y, width, height), picture.Composited());
}
