#include "ui/screens/player_profile_screen.h"

#include <QLineEdit>

#include "base/word_text.h"
#include "session/game_manager.h"
#include "network/leaderboard_protocol.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"
#include "ui/text_field.h"

namespace glimdrop {

void PlayerProfileScreen::build() {
    BoxLayout* column = kit()._home_container();
    column->set_spacing(22);
    GameManager* game = &this->game();
    column->add(new UiItem)->set_min_height(90);
    ScreenParts::title(column, QStringLiteral("♙  PLAYER PROFILE"), Palette::GOLD);
    ScreenParts::text(column, QString::fromUtf8(INTRO_TEXT), Palette::DETAIL_TEXT, ScreenParts::RECORDS_TEXT_SIZE);

    const QString name = QString::fromStdString(game->saves.player_name());
    player_name_input = column->add(new TextField(name, NAME_FIELD_CHARS, QStringLiteral("Your display name")));
    player_name_input->set_min_height(76);
    player_name_input->line_edit()->setAlignment(Qt::AlignCenter);

    player_name_notice = ScreenParts::text(column, QString::fromUtf8(NOTICE_TEXT), Palette::MUTED_TEXT, 21);
    // Room for two lines, so that the buttons stay put when a shorter notice replaces it.
    player_name_notice->set_min_height(56);
    // The server's sentence on a refusal is shown as it comes, within three lines.
    player_name_notice->set_max_lines(3);

    player_name_save = column->add(kit()._make_button(QStringLiteral("SAVE PLAYER NAME")));
    player_name_save->set_min_height(76);
    connect(player_name_save, &Button::clicked, this, [this] { _save_player_name(); });
    // Enter in the field is the button, while the button can be pressed.
    connect(player_name_input->line_edit(), &QLineEdit::returnPressed, this, [this] {
        if (player_name_save && !player_name_save->is_disabled()) _save_player_name();
    });

    Button* back = column->add(kit()._make_button(QStringLiteral("BACK TO HOME")));
    back->set_min_height(76);
    connect(back, &Button::clicked, this, [game] { game->show_home(); });

    online_scores_delete = column->add(kit()._make_button(QString::fromUtf8(DELETE_CAPTION)));
    online_scores_delete->set_min_height(76);
    connect(online_scores_delete, &Button::clicked, this, [this] { _delete_online_scores(); });
}

void PlayerProfileScreen::_delete_online_scores() {
    if (!player_name_notice || !online_scores_delete || deleting_) return;
    if (!confirming_delete_) {
        confirming_delete_ = true;
        online_scores_delete->set_caption(QString::fromUtf8(CONFIRM_DELETE_CAPTION));
        player_name_notice->set_text(QString::fromUtf8(CONFIRM_DELETE_TEXT));
        return;
    }
    // One request at a time: a name save still awaited is given up, its button free again.
    asked_.reset();
    if (player_name_save) player_name_save->set_disabled(false);
    player_name_notice->set_text(QString::fromUtf8(DELETING_TEXT));
    online_scores_delete->set_disabled(true);
    // Set before asking: an answer that comes inside the call is this screen's own.
    deleting_ = true;
    game().forget_online_scores();
}

void PlayerProfileScreen::_on_player_forgotten(bool success, const std::string& error) {
    if (!deleting_ || !player_name_notice || !online_scores_delete) return;
    _reset_delete_button();
    player_name_notice->set_text(success ? QString::fromUtf8(DELETED_TEXT) : QString::fromStdString(error));
}

void PlayerProfileScreen::_reset_delete_button() {
    deleting_ = false;
    confirming_delete_ = false;
    if (!online_scores_delete) return;
    online_scores_delete->set_caption(QString::fromUtf8(DELETE_CAPTION));
    online_scores_delete->set_disabled(false);
}

void PlayerProfileScreen::_save_player_name() {
    if (!player_name_input || !player_name_notice) return;
    const std::string name = LeaderboardProtocol::trimmed_name(player_name_input->text().toStdString());
    if (word_text::character_count(name) < LeaderboardProtocol::NAME_MIN_CHARS) {
        player_name_notice->set_text(QString::fromUtf8(TOO_SHORT_TEXT));
        return;
    }
    // One request at a time: a deletion asked for or awaited is given up.
    _reset_delete_button();
    player_name_notice->set_text(QString::fromUtf8(CHECKING_TEXT));
    if (player_name_save) player_name_save->set_disabled(true);
    // Set before asking: an answer that comes inside the call (no connection can be started)
    // is this screen's own.
    asked_ = name;
    game().send_player_name(name);
}

void PlayerProfileScreen::_on_player_name_saved(bool success, const std::string& error) {
    if (!asked_ || !player_name_notice) return;
    const std::string name = *asked_;
    asked_.reset();
    if (success) {
        // The name the server gave the player is the one it was asked for, whatever the field
        // holds by now.
        game().saves.set_player_name(name);
        game().show_home();
        return;
    }
    player_name_notice->set_text(QString::fromStdString(error));
    if (player_name_save) player_name_save->set_disabled(false);
}

}  // namespace glimdrop
