/*
 * Turns the state of the tutorial and of a finished run into display strings and colours. The
 * functions keep no state: each result depends only on its arguments and on what the game manager
 * holds at the time of the call. The trophy, headline and best line all follow the same
 * new-high-score flag, so they agree with one another, and the longest-word heading and its colour
 * share a flag in the same way.
 */
#include "ui/screens/run_texts.h"

#include "base/word_text.h"
#include "ui/palette.h"

namespace glimdrop {

namespace {

// std::string::size() would count bytes, which differs from letters as soon as a word holds a
// non-ASCII character.
int64_t letters(const std::string& word) { return word_text::character_count(word); }

}  // namespace

// The page count is also written into tutorial_counter() and tutorial_button(), so adding or
// removing a page means changing both.
const std::array<RunTexts::TutorialPage, 3> RunTexts::TUTORIAL_PAGES = {{
    {"✓", "BUILD WORDS",
     "Tap letters in any order to build a word.\n\nSelected tiles turn orange-red with a tick.\nTap SUBMIT WORD when "
     "you are ready.",
     QColor(0xb9, 0x4c, 0x2d)},
    {"★", "USE POWER TILES",
     "★ doubles a word  •  ✦ triples it\n❄ freezes falling tiles  •  💣 clears packed columns\n\n5+ finds a five-letter "
     "word for you.",
     QColor(0x4a, 0x2c, 0x78)},
    {"⚡", "BEAT THE FALL",
     "The board gets faster as you level up.\nIf it fills, your run ends.\n\nDaily medals earn Storm Charges for Board "
     "Flushes.",
     QColor(0x25, 0x4e, 0x82)},
}};

QString RunTexts::tutorial_counter(int64_t step) { return QStringLiteral("%1 / 3").arg(step + 1); }

QString RunTexts::tutorial_button(int64_t step) {
    // Steps count from 0: pages 0 and 1 say NEXT, page 2 is the last and starts the run.
    return step < 2 ? QStringLiteral("NEXT") : QStringLiteral("START RUN");
}

QString RunTexts::trophy(const GameManager& game) {
    return game.run_new_high_score ? QStringLiteral("🏆") : QStringLiteral("✦");
}

QString RunTexts::best_headline(const GameManager& game) {
    return game.run_new_high_score ? QStringLiteral("A NEW PERSONAL BEST!")
                                   : QStringLiteral("SORRY — NOT A PERSONAL BEST");
}

QColor RunTexts::best_headline_color(const GameManager& game) {
    return game.run_new_high_score ? Palette::GOLD : Palette::MUTED_TEXT;
}

QString RunTexts::best_line(const GameManager& game) {
    // The new best comes from the save records, not from the run, so the records must already hold
    // it when this is called.
    if (game.run_new_high_score) return QStringLiteral("ALL-TIME BEST  •  %1").arg(game.saves.records().high_score);
    return QStringLiteral("Sorry — you didn't beat your high score of %1.").arg(game.run_previous_high_score);
}

QString RunTexts::combo_value(const GameManager& game) { return QStringLiteral("×%1").arg(game.run().best_combo()); }

QString RunTexts::duration_value(int64_t seconds) {
    // Both parts are padded to two digits, and minutes do not roll over into hours: 65 gives 01:05
    // and 3600 gives 60:00.
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar('0')).arg(seconds % 60, 2, 10, QChar('0'));
}

QString RunTexts::longest_heading(const GameManager& game) {
    return game.run_new_longest_word ? QStringLiteral("★ NEW LONGEST WORD ★") : QStringLiteral("📖  LONGEST WORD");
}

QColor RunTexts::longest_heading_color(const GameManager& game) {
    return game.run_new_longest_word ? Palette::GOLD : Palette::MUTED_TEXT;
}

QString RunTexts::longest_line(const GameManager& game) {
    const QString word =
        game.run().longest_word().empty() ? QStringLiteral("KEEP BUILDING") : QString::fromStdString(game.run().longest_word());
    // The count is taken from the run's own word, not from the placeholder shown when that word is
    // empty.
    return QStringLiteral("%1  •  %2 LETTERS").arg(word).arg(letters(game.run().longest_word()));
}

QString RunTexts::score_card(const GameManager& game, int64_t duration_seconds) {
    const QString word = game.run().longest_word().empty() ? QStringLiteral("—") : QString::fromStdString(game.run().longest_word());
    // Each arg() fills the lowest-numbered marker left, so the calls must stay in the order of the
    // markers.
    return QStringLiteral(
               "I scored %1 in GLIMDROP!\n%2 words • longest: %3 (%4) • best combo ×%5 • %6\nCan you beat my "
               "run?")
        .arg(game.run().score())
        .arg(game.run().words_made())
        .arg(word)
        .arg(letters(game.run().longest_word()))
        .arg(game.run().best_combo())
        .arg(duration_value(duration_seconds));
}

}  // namespace glimdrop
