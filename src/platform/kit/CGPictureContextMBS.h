#pragma once

#include "Picture.h"

#include <QImage>

// A rectangle of a bitmap context, from its top-left corner.
struct CGRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

inline CGRect CGMakeRectMBS(double left, double top, double width, double height) { return {left, top, width, height}; }

class CGPictureContextMBS;
// What drawing calls of the kit take to draw into a context; it does not own the context.
using CGContextHandle = CGPictureContextMBS*;

// An off-screen bitmap context: transparent pixels with an alpha channel.
class CGPictureContextMBS {
public:
    // A context of no pixels when the width or height is not positive.
    CGPictureContextMBS(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    CGContextHandle Handle() { return this; }

    // Makes the rectangle transparent.
    void ClearRect(const CGRect& rect);
    // Drawing is done when each call returns; nothing is pending.
    void Flush() {}

    // The content as an opaque picture (colours without their alpha; white where nothing was
    // drawn); null for a context of no pixels.
    PictureRef CopyPicture();
    // The content's alpha as a mask picture (black opaque, white transparent); null for a
    // context of no pixels.
    PictureRef CopyPictureMask();

    // For the kit's drawing calls: the pixels to paint on, after which the content is drawn.
    QImage& PixelsForDrawing();
    // True while nothing was drawn since the context was made.
    bool IsBlank() const { return blank_; }
    // Takes content drawn before on a blank context of this size, with what CopyPicture and
    // CopyPictureMask made of it, sharing their pixels.
    void AdoptDrawing(const QImage& drawn, const QImage& picture, const QImage& mask);

private:
    void MakePixels();

    int width_;
    int height_;
    QImage image_;
    QImage picture_;
    QImage mask_;
    bool blank_ = true;
};
