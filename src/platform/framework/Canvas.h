#pragma once

#include "Control.h"
#include "Picture.h"

#include <functional>

class Graphics;
class CanvasWidget;

// A surface that shows a backdrop picture and paints itself through its Paint event.
class Canvas : public Control {
public:
    explicit Canvas(QWidget* parent);
    ~Canvas() override;

    // Drawn at the canvas's origin at its own size; null shows none.
    void SetBackdrop(PictureRef picture);
    const PictureRef& Backdrop() const { return backdrop_; }

    std::function<void(Canvas&, Graphics&)> Paint;
    // x and y are in the canvas; answer True when the press was handled.
    std::function<bool(Canvas&, int x, int y)> MouseDown;
    std::function<void(Canvas&, int x, int y)> DoubleClick;

private:
    PictureRef backdrop_;
};
