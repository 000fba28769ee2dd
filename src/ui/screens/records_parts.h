#pragma once

#include <QColor>
#include <QString>

namespace glimdrop {

class BoxLayout;
class Label;
class Panel;

// Pieces that the top-ten, achievements, profile and leaderboard screens share: centred
// titles and texts, and the card of one place of a ranked list.
class RecordsParts {
public:
    static constexpr double TITLE_SIZE = 40.0;
    static constexpr double SUBTITLE_SIZE = 21.0;
    static constexpr double TEXT_SIZE = 23.0;

    // A centred single line that shrinks to fit its width.
    static Label* title(BoxLayout* column, const QString& text, const QColor& color, double size = TITLE_SIZE);
    // A centred text wrapped at word boundaries.
    static Label* text(BoxLayout* column, const QString& text, const QColor& color, double size = TEXT_SIZE);

    // The card of place `place` (1 is the first) in the rounded style of `fill`, holding a row
    // that starts with "#place": gold for the first three places, muted for the others. The
    // caller adds the rest of the row.
    static Panel* place_card(BoxLayout* column, int64_t place, const QColor& fill, double min_height);
    // The first three places of a list are marked.
    static bool is_podium(int64_t place) { return place >= 1 && place <= 3; }
};

}  // namespace glimdrop
