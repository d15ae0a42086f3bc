#pragma once

#include "Control.h"

// A horizontal rule.
class Separator : public Control {
public:
    explicit Separator(QWidget* parent);
};
