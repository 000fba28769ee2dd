/*
 * Builds the rules page from top to bottom in one go: two title lines, one card for each entry of
 * HomeTexts::HELP_CARDS, the keyboard card, and a button that goes home through the game
 * controller. The words live in HomeTexts and the colours in a table here; the two are matched by
 * position alone, through an index that runs on from the first card to the last.
 */
#include "ui/screens/help_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/home_texts.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

namespace {

// One colour a card, in the order of the cards: the word, the letters, the powers, the storm,
// the pace; the keyboard card last.
QColor card_colour(size_t index) {
    // Static, so the table is built at the first call and kept for the later ones.
    static const QColor colours[] = {
        Palette::rgba(0.55, 0.22, 0.12, 0.93), Palette::rgba(0.09, 0.36, 0.33, 0.93),
        Palette::rgba(0.45, 0.33, 0.08, 0.93), Palette::rgba(0.1, 0.33, 0.48, 0.93),
        Palette::rgba(0.5, 0.27, 0.07, 0.93),  Palette::rgba(0.12, 0.38, 0.3, 0.93),
        Palette::rgba(0.4, 0.17, 0.48, 0.93),  Palette::rgba(0.3, 0.18, 0.55, 0.93),
        Palette::rgba(0.12, 0.24, 0.46, 0.93), Palette::rgba(0.16, 0.22, 0.36, 0.93),
    };
    // With ten colours, indexes 0 to 9 each get their own. The remainder keeps a longer list of
    // cards inside the table: index 10 would take the first colour again.
    return colours[index % std::size(colours)];
}

}  // namespace

void HelpScreen::build() {
    BoxLayout* column = kit()._home_container();
    GameManager* game = &this->game();
    ScreenParts::title(column, QStringLiteral("?  HOW TO PLAY"), Palette::GOLD);
    ScreenParts::title(column, QStringLiteral("BUILD WORDS • USE POWERS • BEAT THE FALL"), Palette::MUTED_TEXT, 21,
                       false);
    size_t index = 0;
    for (const HomeTexts::Card& card : HomeTexts::HELP_CARDS) {
        // The index goes up after its use, so the nine rule cards take 0 to 8 and it stands at 9
        // for the keyboard card.
        kit()._help_card(column, QString::fromUtf8(card.icon), QString::fromUtf8(card.heading),
                         QString::fromUtf8(card.detail), card_colour(index++));
    }
    const HomeTexts::Card& keys = HomeTexts::KEYBOARD_CARD;
    kit()._help_card(column, QString::fromUtf8(keys.icon), QString::fromUtf8(keys.heading),
                     QString::fromUtf8(keys.detail), card_colour(index));
    Button* back =
        column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HOME"),
                                            QStringLiteral("Put your new word skills to work"), Palette::back_card()));
    // Passing the screen as context ends the connection when the screen is destroyed.
    connect(back, &Button::clicked, this, [game] { game->show_home(); });
}

}  // namespace glimdrop
