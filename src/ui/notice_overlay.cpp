/*
 * Builds a modal card in its constructor: a canvas-sized item that blocks the pointer, holding a
 * panel with a heading, an optional text and one button per choice. The card is filled first and
 * then measured and centred, because its height depends on what was added. The card is a child
 * item, so it is destroyed with the overlay.
 */
#include "ui/notice_overlay.h"

#include <QPainter>

#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"

namespace glimdrop {

NoticeOverlay::NoticeOverlay(const ScreenKit& kit, QGraphicsItem* screen, int layer, const QString& title,
                             const QString& text, const std::vector<Choice>& choices)
    : UiItem(screen) {
    set_pointer(Pointer::BLOCK);
    setZValue(layer);
    set_size({ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT});

    StyleBox look = kit._style(Palette::rgba(0.08, 0.12, 0.24, 0.97), 32);
    look.with_border(3, Palette::GOLD);
    auto* card = new Panel(look, BoxLayout::Direction::VERTICAL, this);
    card->set_extra_margins({18, 30, 18, 30});
    card->set_spacing(22);
    card->set_align(BoxLayout::Align::CENTER);

    TextStyle heading = ScreenKit::heading_style(Palette::GOLD);
    heading.size = 40;
    heading.align = Qt::AlignCenter;
    card->add(new Label(title, heading));
    if (!text.isEmpty()) {
        TextStyle body = ScreenKit::detail_style(QColor(0xf2, 0xf7, 0xff));
        body.size = 25;
        body.wrap = true;
        body.align = Qt::AlignHCenter | Qt::AlignTop;
        card->add(new Label(text, body));
    }
    for (const Choice& choice : choices) {
        Button* button = kit._make_button(choice.caption);
        button->set_min_height(80);
        // The button's looks are copied, changed and handed back, so its other states keep what
        // the kit gave them.
        if (choice.warm) {
            Button::Looks looks = button->looks();
            looks.normal.fill = Palette::BUTTON_WARM;
            looks.pressed->fill = Palette::darkened(Palette::BUTTON_WARM, 0.2);
            button->set_looks(looks);
        }
        card->add(button);
        // The connection holds its own copy of the action, so `choices` need not outlive the
        // constructor.
        QObject::connect(button, &Button::clicked, button, choice.action);
        buttons_.push_back(button);
    }
    const double w = 604;
    // The height is asked at the final width, since the body text wraps to it.
    const double h = card->content_size(w).height();
    card->set_geometry(QRectF((ScreenKit::CANVAS_WIDTH - w) / 2.0, (ScreenKit::CANVAS_HEIGHT - h) / 2.0, w, h));
}

void NoticeOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Child items paint after their parent, so this dims the screen but not the card.
    painter->fillRect(boundingRect(), Palette::rgba(0.02, 0.04, 0.12, 0.9));
}

}  // namespace glimdrop
