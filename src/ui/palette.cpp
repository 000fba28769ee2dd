/*
 * Derives colours by moving the RGB channels toward white or black.
 */
#include "ui/palette.h"

namespace glimdrop {

// With f = 0.5 a channel of 0.6 becomes 0.8.
QColor Palette::lightened(const QColor& c, double f) {
    auto up = [f](float v) { return float(v + (1.0 - v) * f); };
    return QColor::fromRgbF(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

// With f = 0.5 a channel of 0.6 becomes 0.3.
QColor Palette::darkened(const QColor& c, double f) {
    auto down = [f](float v) { return float(v * (1.0 - f)); };
    return QColor::fromRgbF(down(c.redF()), down(c.greenF()), down(c.blueF()), c.alphaF());
}

}  // namespace glimdrop
