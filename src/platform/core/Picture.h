#pragma once

#include "Color.h"

#include <QImage>

#include <memory>
#include <optional>

class FolderItem;
class Graphics;
class QPainter;

// A bitmap with an optional mask picture of the same size: black in the mask is opaque,
// white transparent, greys between. A Picture is an object: copies of a PictureRef share it.
class Picture {
public:
    // Opaque white, as a new picture of the framework is.
    Picture(int width, int height);
    explicit Picture(QImage image);
    ~Picture();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // The mask picture; made (all black: fully opaque) when create is True and there is none.
    // Null when there is none and create is False.
    Picture* Mask(bool create);
    bool HasMask() const { return mask_ != nullptr; }

    // A drawing surface on the picture's own pixels, valid while it lives.
    std::unique_ptr<Graphics> OpenGraphics();

    // The picture with its mask applied as alpha, as a screen shows it.
    QImage Composited() const;
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    std::unique_ptr<Picture> mask_;
};

using PictureRef = std::shared_ptr<Picture>;

// The picture in the file; null when the file is missing or holds no picture Qt can read.
PictureRef OpenAsPicture(const FolderItem& file);

// A drawing surface: a picture's pixels or one cell of a control being painted.
// Coordinates start at the surface's top-left corner.
class Graphics {
public:
    // Draws through a painter that someone else owns (a control being painted).
    Graphics(QPainter& painter, int width, int height);
    // Draws on a picture's pixels.
    explicit Graphics(QImage& pixels);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    int Width() const { return width_; }
    int Height() const { return height_; }

    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color) { foreColor_ = color; }

    // Fills with the foreground colour.
    void FillRect(int x, int y, int width, int height);
    // Makes the rectangle transparent.
    void ClearRect(int x, int y, int width, int height);
    // Draws the picture, with its mask, at its own full size.
    void DrawPicture(const Picture& picture, int x, int y);
    // Draws the picture, with its mask, scaled into the rectangle.
    void DrawPicture(const Picture& picture, int x, int y, int width, int height);

    QPainter& Painter();

private:
    // Where an opaque picture covers the whole surface, the surface takes its pixels as they
    // are; the result is the same, and the pixels are shared rather than drawn.
    bool TookWholeOpaquePicture(const Picture& picture, int x, int y);

    QImage* pixels_ = nullptr;
    std::unique_ptr<QPainter> ownedPainter_;
    QPainter* painter_ = nullptr;
    int width_;
    int height_;
    Color foreColor_{};
};
