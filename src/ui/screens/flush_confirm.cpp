/*
 * Builds the question that asks whether to flush the board, as an overlay on the game screen. The
 * constructor lays down the backdrop, then the corner glyphs, then the card with its two buttons.
 * What yes and no do is up to the caller, whose callbacks are handed on to the buttons; no charge
 * is spent here.
 */
#include "ui/screens/flush_confirm.h"

#include "ui/backdrop.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/run_texts.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

namespace {

// The corner glyphs, at fractions of the canvas.
struct Corner {
    const char* glyph;
    // The centre of the glyph as fractions of the canvas, and its text size in canvas units.
    double x, y, size;
};
constexpr Corner CORNERS[] = {
    {"⚡", 0.1, 0.07, 64},
    {"✦", 0.9, 0.08, 52},
    {"✦", 0.09, 0.92, 50},
    {"⚡", 0.9, 0.93, 60},
};

}  // namespace

FlushConfirm::FlushConfirm(const ScreenKit& kit, QGraphicsItem* screen, std::function<void()> yes,
                           std::function<void()> no)
    : RunOverlay(screen, Palette::rgba(0.03, 0.02, 0.1, 1.0), LAYER) {
    const QSizeF canvas(ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    // The fill, the game's backdrop and the violet wash, drawn as one cached layer.
    new Backdrop(canvas, fill(), kit.asset(ScreenKit::GAME_BACKDROP), Palette::rgba(0.13, 0.04, 0.3, 0.78), this);
    for (const Corner& c : CORNERS) {
        TextStyle style = ScreenParts::centred(Palette::rgba(1.0, 0.82, 0.4, 0.42), c.size, false, false);
        auto* glyph = new Label(QString::fromUtf8(c.glyph), style, this);
        // The box is twice the glyph's size and centred on its point. A size of 64 gives a
        // 128-unit square reaching 64 to each side, which leaves room round the glyph.
        glyph->set_geometry(
            QRectF(c.x * canvas.width() - c.size, c.y * canvas.height() - c.size, c.size * 2, c.size * 2));
    }

    StyleBox look = kit._style(Palette::rgba(0.12, 0.06, 0.29, 0.98), 32);
    look.with_border(3, QColor(0xc6, 0x9a, 0xff));
    auto* card = new Panel(look, BoxLayout::Direction::VERTICAL, this);
    // A 30-unit margin all round, the style's own included.
    card->set_extra_margins({16, 27, 16, 27});
    card->set_spacing(22);
    card->set_align(BoxLayout::Align::CENTER);
    ScreenParts::title(card, QStringLiteral("⚡"), Palette::GOLD, 88, false);
    ScreenParts::title(card, QString::fromUtf8(RunTexts::FLUSH_TITLE), Palette::CREAM, 40);
    ScreenParts::text(card, QString::fromUtf8(RunTexts::FLUSH_TEXT), QColor(0xd9, 0xe8, 0xfa), 22);
    // Each callback is moved into its button, so yes and no are spent after these two calls and
    // must not be used further down.
    yes_button =
        button(kit, card, QString::fromUtf8(RunTexts::FLUSH_YES), QColor(0x7b, 0x4a, 0xb0), 20, 86, std::move(yes));
    no_button =
        button(kit, card, QString::fromUtf8(RunTexts::FLUSH_NO), QColor(0x26, 0x44, 0x63), 20, 76, std::move(no));
    card->set_geometry(centred({600, 600}));
}

}  // namespace glimdrop
