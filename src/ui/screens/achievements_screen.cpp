/*
 * Fills the scrolling achievements column with two titles, one card for each entry the game
 * manager reports, and a button home. The list is turned into cards once per build, so later
 * progress appears only when the screen is built again.
 */
#include "ui/screens/achievements_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

void AchievementsScreen::build() {
    BoxLayout* column = kit()._achievements_container();
    // Kept as a local pointer so that the click handler can copy it and need nothing from the
    // screen.
    GameManager* game = &this->game();
    ScreenParts::title(column, QStringLiteral("🏅  ACHIEVEMENTS"), Palette::GOLD);
    ScreenParts::title(column, QStringLiteral("YOUR GLIMDROP MILESTONES"), Palette::MUTED_TEXT,
                       ScreenParts::SUBTITLE_SIZE, false);
    // Read afresh: progress made since the last visit shows now.
    for (const GameManager::Achievement& a : game->achievements()) {
        // Progress and target are passed on raw; the card itself decides whether the entry counts
        // as unlocked.
        kit()._achievement_card(column, QString::fromStdString(a.icon), QString::fromStdString(a.title),
                                QString::fromStdString(a.detail), a.progress, a.target);
    }
    Button* back =
        column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HOME"),
                                            QStringLiteral("Keep building your collection"), Palette::back_card()));
    // With this as context, Qt drops the connection when the screen is destroyed.
    connect(back, &Button::clicked, this, [game] { game->show_home(); });
}

}  // namespace glimdrop
