#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

#include "session/game_manager.h"
#include "ui/text_layout.h"

class QGraphicsItem;

namespace glimdrop {

class BoxLayout;
class Button;
class Label;
class Panel;
class ScreenKit;

// Small pieces that the screens share: centred titles and lines that never run past their card
// (titles shrink to fit, longer texts wrap), the plain button in a look of its own, and the card of
// one place of a ranked list.
class ScreenParts {
public:
    static constexpr double TITLE_SIZE = 40.0;
    static constexpr double SUBTITLE_SIZE = 21.0;
    static constexpr double TEXT_SIZE = 22.0;
    // The texts of the top-ten, achievements, profile and leaderboard screens are a size larger.
    static constexpr double RECORDS_TEXT_SIZE = 23.0;

    // A centred single line that shrinks to fit the width it gets.
    static Label* title(BoxLayout* column, const QString& text, const QColor& color, double size = TITLE_SIZE,
                        bool bold = true);
    // A centred text wrapped at word boundaries.
    static Label* text(BoxLayout* column, const QString& text, const QColor& color, double size = TEXT_SIZE,
                       bool bold = false);
    static TextStyle centred(const QColor& color, double size, bool bold, bool wrap);

    // The plain button with its normal look in `color` at `radius` (pressed: darkened), at least
    // `min_height` high; the caption shrinks to fit a long name.
    static Button* button(const ScreenKit& kit, BoxLayout* column, const QString& caption, const QColor& color,
                          double radius, double min_height);

    // The card of place `place` (1 is the first) in the rounded style of `fill`, holding a row
    // that starts with "#place": gold for the first three places, muted for the others. The
    // caller adds the rest of the row.
    static Panel* place_card(BoxLayout* column, int64_t place, const QColor& fill, double min_height);
    // The first three places of a list are marked.
    static bool is_podium(int64_t place) { return place >= 1 && place <= 3; }

    // A home action card's heading and detail, replaced.
    static void set_card_texts(Button* card, const QString& heading, const QString& detail);
    // Every label under `item`, in drawing order (the badge's icon first on a card).
    static std::vector<Label*> labels(QGraphicsItem* item);

    // The label grows to `peak` times its size about its own centre in `grow` seconds (back
    // ease-out), then returns to its size in `settle` seconds. Once; it belongs to the label.
    static void pulse(Label* label, double peak, double grow, double settle);

    // The submission notice: what the leaderboard said of the finished run's score so far (the
    // controller's words), wrapped and centred; `show_submission` brings it up to date.
    static Label* submission_notice(BoxLayout* column, const GameManager& game);
    static void show_submission(Label* notice, const GameManager& game);
};

}  // namespace glimdrop
