/*
 * Builds a two-line announcement on the board's effect layer, shrinks it to the board's width and
 * runs its fade. It all happens in the constructor: the type size is settled first, then the
 * geometry, then the animation starts.
 */
#include "ui/level_burst.h"

#include <QAnimationGroup>

#include "ui/board_view.h"
#include "ui/effect.h"
#include "ui/palette.h"
#include "ui/tween.h"

namespace glimdrop {

namespace {

TextStyle burst_style() {
    TextStyle s;
    s.size = 38;
    s.bold = true;
    s.color = Palette::MINT;
    s.align = Qt::AlignHCenter | Qt::AlignTop;
    s.shadow = QColor(0x15, 0x22, 0x38);
    s.shadow_offset = QPointF(2, 3);
    s.line_spacing = 1.05;
    return s;
}

}  // namespace

QString LevelBurst::text_for(int64_t level, const std::string& unlock_name) {
    const QString second = unlock_name.empty() ? QStringLiteral("FASTER FALL")
                                               : QStringLiteral("UNLOCKED: ") + QString::fromStdString(unlock_name);
    return QStringLiteral("LEVEL %1\n%2").arg(level).arg(second);
}

LevelBurst::LevelBurst(BoardView* board, int64_t level, const std::string& unlock_name)
    : Label(text_for(level, unlock_name), burst_style(), board->effect_layer(LAYER)) {
    // The longest power names must still fit across the board.
    for (TextStyle s = style(); content_size(0).width() > board->width() - 16 && s.size > 24;) {
        // The loop changes a copy, so set_style() must run each time for content_size() to see the
        // new size. From 38 it goes down in twos and stops at 24 even if the text is still too
        // wide.
        s.size -= 2;
        set_style(s);
    }
    set_geometry(QRectF(0, 0.23 * board->height(), board->width(), 100));
    setOpacity(0);
    animation_ = Tween::sequence(
        {Tween::step(this, "opacity", 0.0, 1.0, 0.2), Tween::hold(0.8), Tween::step(this, "opacity", 1.0, 0.0, 0.3)});
    Effect::attach(this, animation_);
    animation_->start();
}

}  // namespace glimdrop
