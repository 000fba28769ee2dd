#pragma once

#include <QColor>

namespace glimdrop {

// The game's colours and the two ways it derives one colour from another.
struct Palette {
    static QColor rgba(double r, double g, double b, double a = 1.0) {
        return QColor::fromRgbF(float(r), float(g), float(b), float(a));
    }
    // Each of r, g and b moved toward 1 by the fraction f; alpha unchanged.
    static QColor lightened(const QColor& c, double f);
    // Each of r, g and b scaled by (1 - f); alpha unchanged.
    static QColor darkened(const QColor& c, double f);

    static inline const QColor PAGE_BASE{0x10, 0x18, 0x27};
    static inline const QColor GOLD{0xff, 0xd1, 0x66};
    static inline const QColor MAIN_TEXT{0xf7, 0xfb, 0xff};
    static inline const QColor DETAIL_TEXT{0xd0, 0xe3, 0xfb};
    static inline const QColor MUTED_TEXT{0xa8, 0xc7, 0xe8};
    static inline const QColor CREAM{0xff, 0xf4, 0xc9};
    static inline const QColor MINT{0xa8, 0xe6, 0xcf};
    static inline const QColor ORANGE{0xff, 0x9f, 0x43};
    static inline const QColor SKY{0x7d, 0xd3, 0xfc};
    static inline const QColor RED{0xff, 0x6b, 0x6b};
    static inline const QColor BUTTON{0x31, 0x55, 0x80};
    static inline const QColor BUTTON_PRESSED{0x20, 0x3d, 0x60};
    static inline const QColor BUTTON_WARM{0xb6, 0x76, 0x28};
    static QColor play_card() { return rgba(0.73, 0.31, 0.02, 0.96); }
    static QColor back_card() { return rgba(0.1, 0.28, 0.49, 0.94); }
    static QColor disabled_card() { return rgba(0.13, 0.18, 0.29, 0.82); }
};

}  // namespace glimdrop
