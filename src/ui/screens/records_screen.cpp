/*
 * Shows the ten rows of the saved "recent_scores" list, with WATCH where a row's run may have a
 * kept log. places() turns the saved JSON into display text, and build() walks the same list again
 * to make the key that finds each log. Both walks must skip the same entries, or a row would offer
 * another row's run. The save is read leniently: wrong types and missing fields give placeholders,
 * not a failure.
 */
#include "ui/screens/records_screen.h"

#include <optional>

#include "base/word_text.h"
#include "session/game_manager.h"
#include "base/json_values.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/watch_button.h"

namespace glimdrop {

namespace {

const QString NONE = QStringLiteral("—");

// A length of 125 seconds reads "02:05". Minutes are not carried into hours, and two digits is
// only the least width, so 6000 seconds reads "100:00".
QString detail_line(const std::string& longest_word, int64_t words, int64_t duration) {
    const QString word = longest_word.empty() ? NONE : QString::fromStdString(word_text::upper(longest_word));
    // A hand-edited file may hold a negative length; no run is shorter than nothing.
    const int64_t seconds = std::max<int64_t>(duration, 0);
    return QStringLiteral("%1  •  %2 words  •  %3:%4")
        .arg(word)
        .arg(words)
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Needs no screen, only the JSON, and returns exactly PLACES rows in the order of the list;
// nothing is sorted here.
std::array<RecordsScreen::Place, RecordsScreen::PLACES> RecordsScreen::places(const nlohmann::json& save) {
    std::array<Place, PLACES> shown;
    // Every row starts as a dash with zero words and 00:00, so a short, missing or malformed list
    // still fills the screen.
    shown.fill({NONE, detail_line("", 0, 0)});
    const auto list = save.is_object() ? save.find("recent_scores") : save.end();
    if (!save.is_object() || list == save.end() || !list->is_array()) return shown;
    size_t place = 0;
    for (const nlohmann::json& entry : *list) {
        if (place == shown.size()) break;
        // An entry that is neither an object nor a number takes no place: object, string, number
        // fills places 1 and 2.
        if (entry.is_object()) {
            shown[place++] = {
                QString::number(JsonValues::whole(entry, "score", 0)),
                detail_line(JsonValues::text(entry, "longest_word", ""), JsonValues::whole(entry, "words", 0),
                            JsonValues::whole(entry, "duration", 0))};
        } else if (entry.is_number()) {
            // A bare number is a score without details, so the rest of the row keeps its
            // placeholders.
            shown[place++] = {QString::number(JsonValues::whole(entry, 0)), detail_line("", 0, 0)};
        }
    }
    return shown;
}

void RecordsScreen::build() {
    BoxLayout* column = kit()._home_container();
    GameManager* game = &this->game();
    ScreenParts::title(column, QStringLiteral("TOP 10 SCORES"), Palette::MAIN_TEXT);
    ScreenParts::title(column, QStringLiteral("YOUR BEST RUNS"), Palette::MUTED_TEXT, ScreenParts::SUBTITLE_SIZE,
                       false);

    const nlohmann::json& record = game->saves.record();
    const auto shown = places(record);
    // Each row's run, for its kept log: the rows are the list's first ten records, in order.
    std::array<std::optional<RunLogStore::TopTenKey>, PLACES> keys;
    // A missing list becomes an empty array. The key may also hold something that is not an array,
    // hence the test that follows.
    const nlohmann::json list =
        record.is_object() ? record.value("recent_scores", nlohmann::json::array()) : nlohmann::json::array();
    if (list.is_array()) {
        size_t place = 0;
        for (const nlohmann::json& entry : list) {
            if (place == keys.size()) break;
            // The same entries are passed over as in places(), which keeps keys[i] on the run
            // shown in row i.
            if (!entry.is_object() && !entry.is_number()) continue;
            // A bare number leaves its key unset but still takes a place. The key uses the saved
            // values as they are, so a negative duration that the row shows as 00:00 stays
            // negative here.
            if (entry.is_object())
                keys[place] = RunLogStore::TopTenKey{JsonValues::whole(entry, "score", 0),
                                                     JsonValues::whole(entry, "words", 0),
                                                     JsonValues::whole(entry, "duration", 0),
                                                     JsonValues::text(entry, "longest_word", "")};
            ++place;
        }
    }
    // All ten cards are made, however few runs are saved.
    for (int i = 0; i < PLACES; ++i) {
        const int64_t place = i + 1;
        Panel* card = ScreenParts::place_card(
            column, place, ScreenParts::is_podium(place) ? QColor(0x24, 0x3a, 0x59) : QColor(0x1d, 0x2d, 0x45), 104);
        auto* lines = card->add(new BoxLayout(BoxLayout::Direction::VERTICAL));
        lines->expand_h = true;
        lines->set_align(BoxLayout::Align::CENTER);
        lines->set_spacing(2);
        TextStyle score = ScreenKit::heading_style(Palette::MAIN_TEXT);
        score.size = 34;
        lines->add(new Label(shown[size_t(i)].score, score));
        TextStyle detail = ScreenKit::detail_style();
        detail.wrap = true;
        lines->add(new Label(shown[size_t(i)].detail, detail));
        // Rows without a key, whether placeholders or bare numbers, get no WATCH, and neither does
        // any row when the game has no log store.
        if (game->run_logs != nullptr && keys[size_t(i)]) WatchButton::add(kit(), card, game->run_logs->normal_log(*keys[size_t(i)]));
    }

    Button* back = column->add(kit()._make_button(QStringLiteral("BACK TO HOME")));
    connect(back, &Button::clicked, this, [game] { game->show_home(); });
}

}  // namespace glimdrop
