/*
 * Gives overlays a canvas-sized item that blocks the pointer and paints one fill, with helpers to
 * centre a box and to make a connected button.
 */
#include "ui/screens/run_overlay.h"

#include <QPainter>

#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

RunOverlay::RunOverlay(QGraphicsItem* screen, const QColor& fill, int layer) : UiItem(screen), fill_(fill) {
    set_pointer(Pointer::BLOCK);
    set_layer(layer);
    set_size({ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT});
}

void RunOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), fill_);
}

// Half the leftover space goes on each side; a box larger than the canvas overhangs it evenly.
QRectF RunOverlay::centred(QSizeF size) {
    return QRectF((ScreenKit::CANVAS_WIDTH - size.width()) / 2.0, (ScreenKit::CANVAS_HEIGHT - size.height()) / 2.0,
                  size.width(), size.height());
}

Button* RunOverlay::button(const ScreenKit& kit, BoxLayout* column, const QString& caption, const QColor& colour,
                           double radius, double min_height, std::function<void()> action) {
    Button* b = ScreenParts::button(kit, column, caption, colour, radius, min_height);
    // The button is also the context object, so the stored action is released with it.
    QObject::connect(b, &Button::clicked, b, std::move(action));
    return b;
}

}  // namespace glimdrop
