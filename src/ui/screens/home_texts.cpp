/*
 * Keeps the fixed wording as tables and puts together the lines that vary. Each function works
 * only from its arguments and the constants of the class: it reads no save and no clock, so the
 * caller fetches the name, the streak or the score first and passes it in.
 */
#include "ui/screens/home_texts.h"

namespace glimdrop {

// The help screen draws the cards in this order and picks colours by position, so a card put in
// the middle shifts the colour of those after it. The size 9 is also written in the header and
// must change with it.
const std::array<HomeTexts::Card, 9> HomeTexts::HELP_CARDS = {{
    {"✓", "MAKE A WORD",
     "Tap tiles in the order you want. Selected tiles turn orange-red with a tick. Tap Submit Word when you are "
     "ready."},
    {"A", "LETTER COLOURS",
     "Green tiles are vowels; blue tiles are consonants. Qu is one tile and counts as both letters."},
    {"★", "SCORE TILES",
     "A star doubles a completed word. A sparkle triples it. Build longer words and quick combos for bigger scores."},
    {"❄", "FREEZE TILE", "Use it in a valid word to stop new tiles falling for 3 seconds."},
    {"💣", "BOMB TILE", "Use it in a valid word to blast five tiles from the fullest columns."},
    {"✖", "COLUMN CLEAR",
     "Use it in a valid word to remove every tile in its own column. Save it for a dangerously tall stack."},
    {"5+", "WORD SPARK",
     "Make a 6+ letter word to earn this helper. Tap it and it finds, highlights and submits a five-letter word "
     "already on the board."},
    {"⚡", "STORM CHARGES",
     "Earn 1 Charge for Bronze, 2 for Silver and 3 for Gold in Daily Challenges. Spend 1 at the top of a normal run "
     "to flush the whole board into 18 fresh long-word letters."},
    {"⚡", "STAY AHEAD",
     "The board gets faster with each level. If it fills, the run ends. Pausing is always available at the top "
     "right."},
}};

// These keys are the ones GameScreen::_press_key answers during play; a change to either needs the
// other.
const HomeTexts::Card HomeTexts::KEYBOARD_CARD = {
    "⌨", "KEYBOARD",
    "Type a letter to pick its tile (Q for Qu), Backspace to take one off, Enter to submit, Escape to clear, Space "
    "to pause, Tab for a word spark."};

const std::array<HomeTexts::SettingRow, 3> HomeTexts::SETTING_ROWS = {{
    {"♫  MUSIC", "Atmospheric puzzle soundtrack"},
    {"🔊  SOUND EFFECTS", "Taps, word clears and rewards"},
    {"⌁  VIBRATION", "Tactile feedback for big moments"},
}};

QString HomeTexts::day_suffix(int64_t days) { return days == 1 ? QString() : QStringLiteral("S"); }

QString HomeTexts::streak_panel(int64_t streak) {
    // The markers are filled in order of their number: a streak of 1 gives "1 DAY", a streak of 3
    // gives "3 DAYS".
    return QStringLiteral("🔥  DAILY STREAK  •  %1 DAY%2").arg(streak).arg(day_suffix(streak));
}

QString HomeTexts::daily_card_detail(bool can_play_today) {
    return QStringLiteral("Same puzzle for everyone  •  %1")
        .arg(can_play_today ? QStringLiteral("PLAY NOW") : QStringLiteral("COMPLETED"));
}

QString HomeTexts::playing_as(const QString& name) { return QStringLiteral("PLAYING AS  ") + name; }

// Plain digits with no grouping: 12500 is shown as "12500".
QString HomeTexts::personal_best(int64_t high_score) { return QString::number(high_score); }

QString HomeTexts::name_warning_message(const QString& name) {
    return QStringLiteral(
               "Your leaderboard score will be recorded as\n%1\n\nYou can play now, or change it first in Player "
               "Profile.")
        .arg(name.isEmpty() ? QString::fromUtf8(DEFAULT_NAME) : name);
}

QString HomeTexts::play_as_caption(const QString& name) {
    // The default is chosen before the capitals are made, so an empty name gives "PLAY AS WORD
    // BUILDER".
    return QStringLiteral("PLAY AS ") + (name.isEmpty() ? QString::fromUtf8(DEFAULT_NAME) : name).toUpper();
}

}  // namespace glimdrop
