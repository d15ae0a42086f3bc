#pragma once

#include <QString>

#include <cstdint>

// The number at the start of the text, after any leading spaces and tabs: decimal with an
// optional sign, fraction and exponent, or hexadecimal after "&h". 0 when the text does not
// start with a number; characters after the number are ignored.
double Val(const QString& text);

// A double as a 32-bit integer: the fraction dropped, values beyond the range held at its
// ends, 0 for NaN.
std::int32_t ToInt32(double value);
