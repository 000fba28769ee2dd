/*
 * Makes the labels and ranked cards that list screens are put together from. Each function adds
 * its piece to the given column and returns it, so that the caller can adjust it or add to it.
 */
#include "ui/screens/records_parts.h"

#include "ui/box_layout.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/style_box.h"

namespace glimdrop {

namespace {

TextStyle centred(const QColor& color, double size, bool bold, bool wrap) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.color = color;
    style.align = Qt::AlignCenter;
    style.wrap = wrap;
    return style;
}

}  // namespace

// The size also sets the weight: the default 40 is bold, while a subtitle of 21 is not.
Label* RecordsParts::title(BoxLayout* column, const QString& text, const QColor& color, double size) {
    auto* label = column->add(new Label(text, centred(color, size, size >= TITLE_SIZE, false)));
    label->set_fit_width(true);
    return label;
}

Label* RecordsParts::text(BoxLayout* column, const QString& text, const QColor& color, double size) {
    return column->add(new Label(text, centred(color, size, false, true)));
}

// Holds only the rank so far; the cells the caller adds follow it from left to right.
Panel* RecordsParts::place_card(BoxLayout* column, int64_t place, const QColor& fill, double min_height) {
    StyleBox look;
    look.fill = fill;
    look.radius = 16;
    auto* card = column->add(new Panel(look, BoxLayout::Direction::HORIZONTAL));
    card->set_min_height(min_height);
    card->set_extra_margins({4, 10, 4, 10});
    card->set_spacing(16);
    TextStyle rank;
    rank.size = 30;
    rank.bold = true;
    rank.color = is_podium(place) ? Palette::GOLD : Palette::MUTED_TEXT;
    rank.align = Qt::AlignLeft | Qt::AlignVCenter;
    auto* label = card->add(new Label(QStringLiteral("#%1").arg(place), rank));
    // Room kept for the rank, so that after "#1" and after "#10" the next cell starts at the same
    // point as long as the text fits in 80.
    label->set_min_width(80);
    return card;
}

}  // namespace glimdrop
