/*
 * Builds screens from shared parts: a container method lays a backdrop and a column under the
 * root, and the card methods fill that column with styled rows. Cards are assembled from the same
 * few helpers (a style box, a badge, a text column, a card row), so a change to a helper shows in
 * each card that uses it. The kit keeps no record of what it creates; the root's child list is the
 * only one, and clearing the screen works from that list. A new screen therefore starts with a
 * container, so that the backdrop lies beneath the rest.
 */
#include "ui/screen_kit.h"

#include <QGraphicsScene>

#include "ui/backdrop.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/scroll_area.h"
#include "ui/toggle_switch.h"

namespace glimdrop {

namespace {

const QRectF CANVAS(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);

// The five faint stars of the home screens, at fractions of the canvas.
struct Sparkle {
    // UTF-8 bytes, decoded when the label is made.
    const char* glyph;
    // x and y give the star's centre as fractions of the canvas width and height; size is the text
    // size in canvas units and does not scale with them.
    double x, y, size;
};
constexpr Sparkle SPARKLES[] = {
    {"✦", 0.05, 0.035, 34}, {"★", 0.89, 0.09, 28},  {"✦", 0.035, 0.52, 26},
    {"★", 0.925, 0.71, 30}, {"✦", 0.11, 0.945, 32},
};

}  // namespace

ScreenKit::ScreenKit(UiItem* root, std::function<QString(const QString&)> asset_path)
    : root_(root), asset_path_(std::move(asset_path)) {}

// A kit built without a path function answers with an empty path, the same answer as for a missing
// asset.
QString ScreenKit::asset(const QString& relative) const { return asset_path_ ? asset_path_(relative) : QString(); }

TextStyle ScreenKit::heading_style(const QColor& color) {
    TextStyle s;
    s.size = 29;
    s.bold = true;
    s.color = color;
    s.align = Qt::AlignLeft | Qt::AlignVCenter;
    return s;
}

TextStyle ScreenKit::detail_style(const QColor& color) {
    TextStyle s;
    s.size = 21;
    s.color = color;
    s.align = Qt::AlignLeft | Qt::AlignVCenter;
    return s;
}

TextStyle ScreenKit::icon_style(double size) {
    TextStyle s;
    s.size = size;
    s.color = Palette::MAIN_TEXT;
    s.align = Qt::AlignCenter;
    return s;
}

StyleBox ScreenKit::_style(const QColor& color, double radius) const {
    StyleBox box;
    box.fill = color;
    box.radius = radius;
    return box;
}

// Sets just the normal and pressed looks; hover and disabled stay as Button::Looks initialises
// them.
Button* ScreenKit::_make_button(const QString& caption) const {
    Button::Looks looks;
    looks.normal = _style(Palette::BUTTON, 14);
    looks.pressed = _style(Palette::BUTTON_PRESSED, 14);
    auto* button = new Button(caption, looks);
    button->set_min_height(62);
    return button;
}

// A corner radius of half the diameter turns the square into a disc: 74 across gives a radius of
// 37. The margins are zeroed so that the icon's label has the whole disc to centre in.
Panel* ScreenKit::badge(const QString& icon, double diameter, const QColor& color, double icon_size) const {
    StyleBox look = _style(color, diameter / 2.0);
    auto* badge = new Panel(look);
    badge->set_margins({0, 0, 0, 0});
    badge->set_min_size({diameter, diameter});
    badge->shrink_v = true;
    auto* glyph = badge->add(new Label(icon, icon_style(icon_size)));
    glyph->expand_v = true;
    return badge;
}

// Inside this method heading_style is the caller's argument and hides the static method of the
// same name, whereas detail_style() is the static one. Wrapping is set on a local copy, so other
// users of the detail style are unaffected.
BoxLayout* ScreenKit::text_column(const QString& heading, const QString& detail, const TextStyle& heading_style) const {
    TextStyle wrapped = detail_style();
    wrapped.wrap = true;
    auto* column = new BoxLayout(BoxLayout::Direction::VERTICAL);
    column->expand_h = true;
    column->set_align(BoxLayout::Align::CENTER);
    column->set_spacing(4);
    // A heading longer than its card shrinks to fit; the detail wraps.
    column->add(new Label(heading, heading_style))->set_fit_width(true);
    column->add(new Label(detail, wrapped));
    return column;
}

// Returns the row without a parent; the calling method fills it and then adds it to its column.
Panel* ScreenKit::card_row(const StyleBox& look, double min_height) const {
    auto* row = new Panel(look, BoxLayout::Direction::HORIZONTAL);
    row->set_min_height(min_height);
    row->set_extra_margins({0, 12, 0, 12});
    row->set_spacing(14);
    return row;
}

Button* ScreenKit::_make_home_action(const QString& icon, const QString& heading, const QString& detail,
                                     const QColor& color) const {
    Button::Looks looks;
    looks.normal = _style(color, 22);
    looks.hover = _style(Palette::lightened(color, 0.1), 22);
    looks.pressed = _style(Palette::darkened(color, 0.16), 22);
    looks.disabled = _style(Palette::disabled_card(), 22);
    // The button gets no caption of its own, because the badge and the two texts added below stand
    // in for it.
    auto* card = new Button(QString(), looks, nullptr, Button::Caption::NONE);
    // A drag that starts on the card still scrolls: the scroll area watches its presses.
    card->set_min_height(108);
    card->set_extra_margins({0, 14, 0, 14});
    auto* row = card->add(new BoxLayout(BoxLayout::Direction::HORIZONTAL));
    row->expand_v = true;
    row->set_spacing(16);
    row->add(badge(icon, 74, Palette::lightened(color, 0.22), 36));
    row->add(text_column(heading, detail, heading_style()));
    // Unlike the help, achievement and setting cards, this one is not added to a column here: the
    // caller must add it and connect its click.
    return card;
}

Panel* ScreenKit::_help_card(BoxLayout* parent, const QString& icon, const QString& heading, const QString& detail,
                             const QColor& color) const {
    StyleBox look = _style(color, 18);
    look.with_border(2, Palette::lightened(color, 0.26));
    auto* card = card_row(look, 120);
    card->add(badge(icon, 72, Palette::lightened(color, 0.18), 34));
    card->add(text_column(heading, detail, heading_style()));
    parent->add(card);
    return card;
}

Panel* ScreenKit::_achievement_card(BoxLayout* parent, const QString& icon, const QString& title_text,
                                    const QString& detail, int64_t progress, int64_t target) const {
    // Reaching the target is enough, and passing it changes nothing more: 7 of 10 shows "7 / 10",
    // while 10 or 12 of 10 shows the unlocked text. This one flag also picks the fill, border,
    // badge and text colours, which keeps them in agreement.
    const bool unlocked = progress >= target;
    StyleBox look = _style(unlocked ? Palette::rgba(0.2, 0.15, 0.38, 0.92) : Palette::rgba(0.06, 0.13, 0.26, 0.9), 18);
    look.with_border(2, unlocked ? Palette::GOLD : QColor(0x50, 0x69, 0x93));
    auto* card = card_row(look, 126);
    card->add(badge(icon, 86, unlocked ? QColor(0xa5, 0x7b, 0x16) : QColor(0x26, 0x39, 0x55), 40));
    card->add(text_column(title_text, detail, heading_style(unlocked ? Palette::GOLD : Palette::MAIN_TEXT)));
    TextStyle status = detail_style(unlocked ? Palette::GOLD : Palette::MUTED_TEXT);
    status.bold = unlocked;
    status.align = Qt::AlignRight | Qt::AlignVCenter;
    const QString text = unlocked ? QStringLiteral("UNLOCKED ✦") : QStringLiteral("%1 / %2").arg(progress).arg(target);
    auto* label = card->add(new Label(text, status));
    label->set_min_width(118);
    parent->add(card);
    return card;
}

ToggleSwitch* ScreenKit::_setting_row(BoxLayout* parent, const QString& title_text, const QString& detail, bool enabled,
                                      const QColor& color) const {
    StyleBox look = _style(color, 20);
    look.with_border(2, Palette::lightened(color, 0.28));
    auto* row = card_row(look, 122);
    row->add(text_column(title_text, detail, heading_style()));
    auto* toggle = row->add(new ToggleSwitch(enabled));
    toggle->shrink_v = true;
    parent->add(row);
    // Hands back the switch and not the row, since the switch is what a caller listens to.
    return toggle;
}

Panel* ScreenKit::_result_stat(BoxLayout* parent, const QString& icon, const QString& value,
                               const QString& caption) const {
    auto* card = new Panel(_style(Palette::rgba(0.05, 0.14, 0.29, 0.92), 16));
    card->set_min_height(112);
    card->expand_h = true;
    card->set_align(BoxLayout::Align::CENTER);
    card->set_spacing(4);
    TextStyle value_style = heading_style();
    value_style.size = 30;
    value_style.align = Qt::AlignCenter;
    TextStyle caption_style = detail_style(Palette::MUTED_TEXT);
    caption_style.size = 19;
    caption_style.align = Qt::AlignCenter;
    // Both values go in through a single arg call, so a percent sign followed by a digit in the
    // icon or value is not taken for a placeholder.
    card->add(new Label(QStringLiteral("%1 %2").arg(icon, value), value_style))->set_fit_width(true);
    card->add(new Label(caption, caption_style));
    parent->add(card);
    return card;
}

BoxLayout* ScreenKit::_base_container() const {
    // Created before the column because siblings of equal z are painted in the order they were
    // added. The pointer is dropped on purpose: root_ is its parent and owns it.
    new Backdrop(CANVAS.size(), Palette::PAGE_BASE, asset(GAME_BACKDROP), Palette::rgba(0.01, 0.03, 0.09, 0.14), root_);
    auto* column = new BoxLayout(BoxLayout::Direction::VERTICAL, root_);
    column->set_spacing(12);
    // A margin of 22 on each side leaves 676 by 1456 units for the column.
    column->set_geometry(CANVAS.adjusted(22, 22, -22, -22));
    return column;
}

BoxLayout* ScreenKit::_daily_container() const {
    daily_backdrop(Palette::rgba(0.01, 0.03, 0.09, 0.44));
    auto* column = new BoxLayout(BoxLayout::Direction::VERTICAL, root_);
    column->set_spacing(12);
    column->set_geometry(CANVAS.adjusted(22, 22, -22, -22));
    return column;
}

// Adds the backdrop to the root at once, so call it before adding the content that should appear
// over it.
Backdrop* ScreenKit::daily_backdrop(const QColor& wash) const {
    auto* backdrop = new Backdrop(CANVAS.size(), QColor(Qt::transparent), asset(DAILY_BACKDROP), wash, root_);
    backdrop->set_image_placement(DAILY_SKY_ZOOM, Qt::AlignBottom | Qt::AlignHCenter);
    return backdrop;
}

// The order is backdrop, stars, scroll area, each painted over the one before. The stars are
// children of the root and not of the scrolled content, so they stay still while the cards move.
// The returned layout is the area's content, and cards must be added there to scroll.
BoxLayout* ScreenKit::scrolling_container(const QString& image, const QColor& fill, const QColor& wash,
                                          bool sparkles) const {
    new Backdrop(CANVAS.size(), fill, asset(image), wash, root_);
    if (sparkles) {
        for (const Sparkle& s : SPARKLES) {
            TextStyle style;
            style.size = s.size;
            style.color = Palette::rgba(1.0, 0.82, 0.4, 0.28);
            style.align = Qt::AlignCenter;
            auto* star = new Label(QString::fromUtf8(s.glyph), style, root_);
            // The box is twice the text size on each side and centred on the star's point. The
            // first star has its centre at (36, 52.5) and size 34, giving a box of 68 by 68 with
            // its corner at (2, 18.5).
            star->set_geometry(
                QRectF(s.x * CANVAS_WIDTH - s.size, s.y * CANVAS_HEIGHT - s.size, s.size * 2, s.size * 2));
        }
    }
    auto* area = new ScrollArea(root_);
    area->set_geometry(CANVAS.adjusted(18, 18, -18, -18));
    area->content()->set_spacing(14);
    return area->content();
}

BoxLayout* ScreenKit::_home_container() const {
    return scrolling_container(HOME_BACKDROP, Palette::PAGE_BASE, Palette::rgba(0.02, 0.06, 0.13, 0.3), true);
}

BoxLayout* ScreenKit::_achievements_container() const {
    return scrolling_container(ACHIEVEMENTS_BACKDROP, QColor(Qt::transparent), Palette::rgba(0.01, 0.03, 0.1, 0.38),
                               false);
}

// Layouts, cards and switches obtained from the kit earlier belong to the discarded tree, so
// callers must drop those pointers once this has run.
void ScreenKit::_clear_screen() const {
    // childItems returns a list of its own, which keeps the loop valid while removeItem detaches
    // children from the root.
    const auto children = root_->childItems();
    for (QGraphicsItem* child : children) {
        child->hide();
        if (child->scene()) child->scene()->removeItem(child);
        // deleteLater exists only for items that are also QObjects. A plain item is deleted on the
        // spot, so it must not be the one whose handler is running.
        if (auto* object = dynamic_cast<QGraphicsObject*>(child))
            object->deleteLater();
        else
            delete child;
    }
}

}  // namespace glimdrop
