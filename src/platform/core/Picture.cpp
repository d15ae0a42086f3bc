#include "Picture.h"

#include "FolderItem.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <map>
#include <utility>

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

namespace {
// One black image per size, that every new mask of that size shares until it is drawn on: a
// list holds thousands of small masked pictures, and most masks are replaced whole at once.
QImage BlackImage(QSize size)
{
    static std::map<std::pair<int, int>, QImage> images;
    QImage& image = images[{size.width(), size.height()}];
    if (image.isNull()) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
    }
    return image;
}
} // namespace

Picture* Picture::Mask(bool create)
{
    if (!mask_ && create)
        mask_ = std::make_unique<Picture>(BlackImage(QSize(std::max(Width(), 1), std::max(Height(), 1))));
    return mask_.get();
}

std::unique_ptr<Graphics> Picture::OpenGraphics() { return std::make_unique<Graphics>(image_); }

QImage Picture::Composited() const
{
    if (!mask_)
        return image_;
    QImage result = image_.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = mask_->image_.convertToFormat(QImage::Format_Grayscale8).scaled(result.size());
    for (int y = 0; y < result.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* grey = mask.constScanLine(y);
        for (int x = 0; x < result.width(); ++x) {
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

Graphics::Graphics(QPainter& painter, int width, int height) : painter_(&painter), width_(width), height_(height) {}

Graphics::Graphics(QImage& pixels) : pixels_(&pixels), width_(pixels.width()), height_(pixels.height()) {}

Graphics::~Graphics()
{
    if (!ownedPainter_)
        return;
    ownedPainter_->end();
    // An image that was painted on keeps its paint engine for as long as it lives; a copy of
    // the pixels drops it, which matters for the thousands of small pictures a list holds.
    *pixels_ = pixels_->copy();
}

QPainter& Graphics::Painter()
{
    if (!painter_) {
        ownedPainter_ = std::make_unique<QPainter>(pixels_);
        painter_ = ownedPainter_.get();
    }
    return *painter_;
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    Painter().fillRect(QRect(x, y, width, height), QColor(foreColor_.red, foreColor_.green, foreColor_.blue));
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    QPainter& painter = Painter();
    const auto mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRect(x, y, width, height), Qt::transparent);
    painter.setCompositionMode(mode);
}

bool Graphics::TookWholeOpaquePicture(const Picture& picture, int x, int y)
{
    if (!pixels_ || painter_ || x != 0 || y != 0 || picture.HasMask() || picture.Image().size() != pixels_->size())
        return false;
    const QImage& source = picture.Image();
    // Lists draw one mask into the masks of thousands of pictures: its pixels, known by their
    // key, are looked at once.
    static qint64 lastOpaqueKey = 0;
    if (source.cacheKey() != lastOpaqueKey) {
        const int height = source.height();
        const int width = source.width();
        for (int row = 0; row < height; ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(row));
            if (!std::all_of(line, line + width, [](QRgb pixel) { return qAlpha(pixel) == 255; }))
                return false;
        }
        lastOpaqueKey = source.cacheKey();
    }
    *pixels_ = source;
    return true;
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    if (TookWholeOpaquePicture(picture, x, y))
        return;
    Painter().drawImage(QPoint(x, y), picture.Composited());
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int width, int height)
{
    if (width == picture.Width() && height == picture.Height() && TookWholeOpaquePicture(picture, x, y))
        return;
    Painter().drawImage(QRect(x, y, width, height), picture.Composited());
}
