/*
 * Reduces a tile to a Look of text, colours and flags, then paints from that Look alone. setup()
 * calls look_for() once and stores the result, so a tile whose fields change later keeps its old
 * face until setup() runs again. paint() builds a key from the Look and the width and hands it to
 * RenderCache::draw with paint_face() as the drawing callback. The tint goes along as a separate
 * argument and is not in the key.
 */
#include "ui/tile_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "run/power_tile_table.h"
#include "ui/palette.h"
#include "ui/render_cache.h"
#include "ui/style_box.h"
#include "ui/text_layout.h"

namespace glimdrop {

namespace {

// The pictograph of a power tile, from the table of power tiles.
std::string_view power_badge(TileType kind) {
    const PowerTile* power = power_tile(kind);
    // A kind with no table entry gives an empty view, which ends up as an empty badge that
    // paint_face() skips.
    return power != nullptr ? power->badge : std::string_view();
}

// Compares the whole string, so "QU", a lower-case letter and an empty string all count as
// consonants.
bool is_vowel(const std::string& letter) {
    return letter == "A" || letter == "E" || letter == "I" || letter == "O" || letter == "U";
}

// Blends each component linearly: halfway from 1 to 0.5 gives 0.75. Progress outside 0 to 1, as
// overshooting easing curves produce, extrapolates.
QVariant tint_between(const QVector4D& from, const QVector4D& to, qreal progress) {
    return QVariant::fromValue(from + (to - from) * float(progress));
}

const bool tint_interpolator = [] {
    qRegisterAnimationInterpolator<QVector4D>(tint_between);
    return true;
}();

}  // namespace

TileView::TileView(QGraphicsItem* parent) : UiItem(parent) { (void)tint_interpolator; }

TileView::Look TileView::look_for(const WordTileData& tile) {
    Look look;
    const bool vowel = is_vowel(tile.letter);
    // Tested before the letter, so a spark's own letter is not shown, though it still picks the
    // fill of an unselected tile.
    if (tile.special_type == TileType::WORD_SPARK) {
        look.text = "5+";
        look.text_size = 31;
    } else if (tile.letter == "QU") {
        look.text = "Qu";
        look.text_size = 34;
    } else {
        look.text = QString::fromStdString(tile.letter);
        look.text_size = 43;
    }
    look.tooltip =
        tile.special_type == TileType::WORD_SPARK ? QStringLiteral("WORD SPARK: makes a five-letter word") : look.text;
    if (tile.selected)
        look.fill = QColor(0xe2, 0x5b, 0x32);
    else
        look.fill = vowel ? QColor(0x14, 0x74, 0x5f) : QColor(0x24, 0x4b, 0x87);
    look.fill.setAlphaF(tile.selected ? 0.98f : 0.89f);

    struct Kind {
        QColor accent;
        std::string_view badge;
        QColor badge_color;
    };
    const QColor letter_accent = vowel ? QColor(0x7d, 0xd3, 0xfc) : QColor(0xa8, 0xc7, 0xff);
    // What a NORMAL tile keeps: the letter's accent and no badge.
    Kind kind{letter_accent, "", QColor()};
    switch (tile.special_type) {
        case TileType::NORMAL:
            break;
        case TileType::WILDCARD:
            kind = {letter_accent, "+", QColor(0xff, 0x9f, 0x43)};
            break;
        case TileType::DOUBLE_SCORE:
            kind = {QColor(0xff, 0xd1, 0x66), power_badge(tile.special_type), QColor(0xff, 0xd1, 0x66)};
            break;
        case TileType::TRIPLE_SCORE:
            kind = {QColor(0xf0, 0xa6, 0xff), power_badge(tile.special_type), QColor(0xe8, 0x79, 0xf9)};
            break;
        case TileType::FREEZE:
            kind = {QColor(0x91, 0xe9, 0xff), power_badge(tile.special_type), QColor(0x7d, 0xd3, 0xfc)};
            break;
        case TileType::BOMB:
            kind = {QColor(0xff, 0xad, 0x62), power_badge(tile.special_type), QColor(0xff, 0x9f, 0x43)};
            break;
        case TileType::WORD_SPARK:
            kind = {QColor(0xf6, 0xa8, 0xff), "+", QColor(0xe8, 0x79, 0xf9)};
            break;
        case TileType::COLUMN_CLEAR:
            kind = {QColor(0xa8, 0xe6, 0xcf), power_badge(tile.special_type), QColor(0xa8, 0xe6, 0xcf)};
            break;
    }
    // Selection replaces the border colour of every kind; the badge keeps its own, so a selected
    // power tile can still be told apart.
    look.accent = tile.selected ? QColor(0xff, 0xf7, 0xc7) : kind.accent;
    look.badge = QString::fromUtf8(kind.badge.data(), static_cast<qsizetype>(kind.badge.size()));
    look.badge_color = kind.badge_color;
    look.tick = tile.selected;
    return look;
}

// Null data resets the look and clears the tooltip, and paint() then draws nothing.
void TileView::setup(const TileRef& data) {
    tile_ = data;
    look_ = data ? look_for(*data) : Look();
    setToolTip(look_.tooltip);
    tooltip_text = look_.tooltip;
    update();
}

void TileView::set_tint(QVector4D tint) {
    if (tint == tint_) return;
    tint_ = tint;
    update();
}

// Must cover all that paint_face() draws outside the face. An item of 100 by 100 gets -8 to 108
// across and -6 to 116 down.
QRectF TileView::boundingRect() const {
    // Room for the shadow below and the tick above the top edge.
    return QRectF(-8, -6, width() + 16, height() + 22);
}

// The order is the stacking: the sheen lies over the letter, while badge and tick come last and
// stay undimmed. Text sizes and corner boxes are fixed units and do not scale with `size`.
void TileView::paint_face(QPainter& p, const Look& look, double size) {
    const QRectF face(0, 0, size, size);
    StyleBox box;
    box.fill = look.fill;
    box.radius = 16;
    box.with_border(3, look.accent);
    box.with_shadow(Palette::rgba(0.0, 0.02, 0.08, 0.82), 7, QPointF(0, 5));
    box.paint(p, face);

    TextStyle letter;
    letter.size = look.text_size;
    letter.bold = true;
    letter.color = Qt::white;
    letter.outline = 2;
    letter.outline_color = Palette::rgba(0.03, 0.08, 0.18, 0.82);
    letter.align = Qt::AlignCenter;
    TextLayout(look.text, letter).paint(p, face);

    // The sheen: top corners rounded, bottom ones square.
    QPainterPath sheen;
    const QRectF strip(8, 7, size - 16, 16);
    const double r = 8;
    sheen.moveTo(strip.left(), strip.bottom());
    sheen.lineTo(strip.left(), strip.top() + r);
    // Qt counts angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
    // clockwise from the left edge to the top.
    sheen.arcTo(QRectF(strip.left(), strip.top(), 2 * r, 2 * r), 180, -90);
    sheen.lineTo(strip.right() - r, strip.top());
    sheen.arcTo(QRectF(strip.right() - 2 * r, strip.top(), 2 * r, 2 * r), 90, -90);
    sheen.lineTo(strip.right(), strip.bottom());
    sheen.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::rgba(1, 1, 1, 0.16));
    p.drawPath(sheen);
    p.restore();

    if (!look.badge.isEmpty()) {
        TextStyle badge;
        badge.size = 28;
        badge.color = look.badge_color;
        badge.outline = 2;
        badge.outline_color = QColor(0x14, 0x20, 0x38);
        badge.align = Qt::AlignLeft | Qt::AlignTop;
        TextLayout(look.badge, badge).paint(p, QRectF(size - 35, 1, 35, 34));
    }
    if (look.tick) {
        TextStyle tick;
        tick.size = 24;
        tick.bold = true;
        tick.color = QColor(0xff, 0xf7, 0xc7);
        tick.outline = 2;
        tick.outline_color = QColor(0x7b, 0x24, 0x18);
        tick.align = Qt::AlignLeft | Qt::AlignTop;
        TextLayout(QStringLiteral("✓"), tick).paint(p, QRectF(5, -2, 30, 30));
    }
}

void TileView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!tile_ || width() <= 0) return;
    const Look& look = look_;
    const double size = width();
    // Holds what paint_face() reads, except text_size, which look_for() chooses along with the
    // text. A new painted field of Look belongs here too, or two different faces would share a
    // key.
    const QString key = QStringLiteral("tile:%1|%2|%3|%4|%5|%6|%7")
                            .arg(look.text, look.badge)
                            .arg(look.fill.rgba(), 0, 16)
                            .arg(look.accent.rgba(), 0, 16)
                            .arg(look.badge_color.rgba(), 0, 16)
                            .arg(look.tick ? 1 : 0)
                            .arg(size);
    RenderCache::draw(
        painter, this, key, boundingRect(), [&look, size](QPainter& p) { paint_face(p, look, size); }, tint_);
}

}  // namespace glimdrop
