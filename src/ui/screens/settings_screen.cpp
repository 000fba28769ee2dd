/*
 * Builds the settings page as a column of switch rows and stores the choices when the player
 * leaves. The starting states are read once, while the page is built: three from the save and the
 * last from ReducedMotion. From then on the switches themselves hold the choices. The home
 * button's click reads them all, stores them, and only then asks the game manager for the home
 * screen.
 */
#include "ui/screens/settings_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/reduced_motion.h"
#include "ui/screen_kit.h"
#include "ui/screens/home_texts.h"
#include "ui/screens/screen_parts.h"
#include "ui/toggle_switch.h"

namespace glimdrop {

namespace {

// Unchecked lookup: `index` must be 0 to 2, so a fourth settings row needs a fourth colour here.
QColor row_colour(size_t index) {
    static const QColor colours[] = {Palette::rgba(0.3, 0.19, 0.55, 0.93), Palette::rgba(0.1, 0.34, 0.5, 0.93),
                                     Palette::rgba(0.12, 0.38, 0.32, 0.93)};
    return colours[index];
}

}  // namespace

void SettingsScreen::build() {
    BoxLayout* column = kit()._home_container();
    GameManager* game = &this->game();
    ScreenParts::title(column, QStringLiteral("⚙  SETTINGS"), Palette::MAIN_TEXT);
    ScreenParts::title(column, QStringLiteral("MAKE GLIMDROP YOURS"), Palette::MUTED_TEXT, 21, false);
    const SaveManager::Settings saved = game->saves.settings();
    // Must keep the order of SETTING_ROWS, since the loop pairs value, row and switch by index,
    // and the click handler reads the switches back in this same order.
    const bool values[] = {saved.music_enabled, saved.sound_enabled, saved.vibration_enabled};
    for (size_t i = 0; i < HomeTexts::SETTING_ROWS.size(); ++i) {
        const HomeTexts::SettingRow& row = HomeTexts::SETTING_ROWS[i];
        switches[i] = kit()._setting_row(column, QString::fromUtf8(row.title), QString::fromUtf8(row.detail), values[i],
                                         row_colour(i));
    }
    reduced_motion =
        kit()._setting_row(column, QString::fromUtf8(ReducedMotion::TITLE), QString::fromUtf8(ReducedMotion::DETAIL),
                           ReducedMotion::on(), Palette::rgba(0.2, 0.22, 0.44, 0.93));
    Button* back = column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HOME"),
                                                       QStringLiteral("Save your settings"), Palette::back_card()));
    connect(back, &Button::clicked, this, [this, game] {
        // Read before home discards the switches.
        const bool music = switches[0] && switches[0]->is_on();
        const bool sound = switches[1] && switches[1]->is_on();
        const bool vibration = switches[2] && switches[2]->is_on();
        // A missing switch above is saved as off; a missing one here leaves the preference as it
        // was.
        if (reduced_motion) ReducedMotion::set(reduced_motion->is_on());
        game->saves.save_settings(music, sound, vibration);
        game->show_home();
    });
}

}  // namespace glimdrop
