/*
 * Builds the labels, buttons and cards that several screens use, and updates some of them after
 * they are laid out. The builders add the new item to the given column and return it, so a caller
 * can keep it or fill it further. Wrapping and shrinking are kept apart: title() turns wrapping
 * off and fits the width, while text() wraps at its given size.
 */
#include "ui/screens/screen_parts.h"

#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/reduced_motion.h"
#include "ui/screen_kit.h"
#include "ui/style_box.h"
#include "ui/tween.h"

namespace glimdrop {

TextStyle ScreenParts::centred(const QColor& color, double size, bool bold, bool wrap) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.color = color;
    style.wrap = wrap;
    style.align = Qt::AlignCenter;
    return style;
}

Label* ScreenParts::title(BoxLayout* column, const QString& text, const QColor& color, double size, bool bold) {
    auto* label = column->add(new Label(text, centred(color, size, bold, false)));
    label->set_fit_width(true);
    return label;
}

Label* ScreenParts::text(BoxLayout* column, const QString& text, const QColor& color, double size, bool bold) {
    return column->add(new Label(text, centred(color, size, bold, true)));
}

Button* ScreenParts::button(const ScreenKit& kit, BoxLayout* column, const QString& caption, const QColor& color,
                            double radius, double min_height) {
    Button* button = kit._make_button(caption);
    // Starts from the looks the kit gave the button, so states other than normal and pressed keep
    // theirs.
    Button::Looks looks = button->looks();
    looks.normal = kit._style(color, radius);
    looks.pressed = kit._style(Palette::darkened(color, 0.2), radius);
    button->set_looks(looks);
    button->set_min_height(min_height);
    button->caption_label()->set_fit_width(true);
    column->add(button);
    return button;
}

Panel* ScreenParts::place_card(BoxLayout* column, int64_t place, const QColor& fill, double min_height) {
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
    // A common minimum width lets the rest of the row start at the same place beside #1 and #10.
    label->set_min_width(80);
    return card;
}

// Walks the tree depth first, each label before those beneath it. `item` itself is not included,
// and null gives an empty list.
std::vector<Label*> ScreenParts::labels(QGraphicsItem* item) {
    std::vector<Label*> found;
    if (!item) return found;
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* label = dynamic_cast<Label*>(child)) found.push_back(label);
        const std::vector<Label*> below = labels(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Picks the labels by position, so it depends on the order in which the card was put together; a
// card with fewer than three labels is left unchanged.
void ScreenParts::set_card_texts(Button* card, const QString& heading, const QString& detail) {
    const std::vector<Label*> found = labels(card);
    // The badge's icon, then the heading above the detail.
    if (found.size() < 3) return;
    found[1]->set_text(heading);
    found[2]->set_text(detail);
}

void ScreenParts::pulse(Label* label, double peak, double grow, double settle) {
    if (ReducedMotion::on()) return;
    auto centre = [label] { label->setTransformOriginPoint(label->width() / 2.0, label->height() / 2.0); };
    centre();
    // The label may get its size from the layout only later, or change it with its text. Without a
    // new origin each time it would grow from a point off its centre.
    QObject::connect(label, &UiItem::resized, label, centre);
    QAbstractAnimation* animation = Tween::sequence({
        Tween::step(label, "scale", 1.0, peak, grow, QEasingCurve::OutBack),
        Tween::step(label, "scale", peak, 1.0, settle),
    });
    // Two ways to end: the animation deletes itself when it stops, or goes with the label if the
    // screen is discarded halfway.
    animation->setParent(label);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

Label* ScreenParts::submission_notice(BoxLayout* column, const GameManager& game) {
    // Created empty and filled by show_submission(), so the first text and later updates follow
    // the same path.
    Label* notice = text(column, QString(), Palette::MUTED_TEXT, 21);
    show_submission(notice, game);
    return notice;
}

void ScreenParts::show_submission(Label* notice, const GameManager& game) {
    if (!notice) return;
    const GameManager::SubmissionNotice now = game.leaderboard_submission_label();
    notice->set_text(QString::fromStdString(now.text));
    // An empty colour keeps the one the label already has, which is the muted one from its
    // creation until another is set.
    if (!now.color.empty()) notice->set_color(QColor(QString::fromStdString(now.color)));
}

}  // namespace glimdrop
