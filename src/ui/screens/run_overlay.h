#pragma once

#include <QColor>
#include <functional>

#include "ui/ui_item.h"

namespace glimdrop {

class BoxLayout;
class Button;
class ScreenKit;

// An overlay over the whole game screen that keeps the pointer from every control beneath it:
// the base of the first-run tutorial, the pause menu and the Board Flush question. It paints
// its own translucent fill; what it holds is laid on it by the overlay itself.
class RunOverlay : public UiItem {
    Q_OBJECT
public:
    RunOverlay(QGraphicsItem* screen, const QColor& fill, int layer);

    QColor fill() const { return fill_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    // A box of `size` centred on the screen.
    static QRectF centred(QSizeF size);
    // A plain button of the overlay: its normal look in `colour` at `radius`, at least
    // `min_height` high, calling `action` when pressed.
    static Button* button(const ScreenKit& kit, BoxLayout* column, const QString& caption, const QColor& colour,
                          double radius, double min_height, std::function<void()> action);

private:
    QColor fill_;
};

}  // namespace glimdrop
