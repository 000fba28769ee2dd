#pragma once

#include <QPointer>
#include <optional>
#include <string>

#include "ui/screens/screen.h"

namespace glimdrop {

class Button;
class Label;
class TextField;

// The profile: the display name shown on both online boards. SAVE PLAYER NAME asks the
// leaderboard for the typed name; the name is kept on the device only once the server has
// given it to the player, and then home shows it. Reached from home and from the name warning.
class PlayerProfileScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int NAME_FIELD_CHARS = 20;
    static constexpr const char* INTRO_TEXT =
        "Choose the name shown on both leaderboards.\nNo email or password is needed.";
    static constexpr const char* NOTICE_TEXT =
        "Names are unique. You will be told if it is unavailable or already taken.";
    static constexpr const char* TOO_SHORT_TEXT = "Please use at least 2 characters.";
    static constexpr const char* CHECKING_TEXT = "Checking name…";
    static constexpr const char* DELETE_CAPTION = "DELETE MY ONLINE SCORES";
    static constexpr const char* CONFIRM_DELETE_CAPTION = "YES, DELETE THEM";
    static constexpr const char* CONFIRM_DELETE_TEXT =
        "This deletes your scores and name on both online leaderboards. Press YES, DELETE THEM to go on.";
    static constexpr const char* DELETING_TEXT = "Deleting your online scores…";
    static constexpr const char* DELETED_TEXT =
        "Your online scores and name are deleted. Runs you finish from now on are posted afresh.";

    explicit PlayerProfileScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;

    // SAVE PLAYER NAME: refuses a name shorter than 2 characters once trimmed, else says it is
    // checking, holds the button until the answer and asks the leaderboard. The field stays
    // editable and BACK TO HOME usable meanwhile.
    void _save_player_name();
    // The leaderboard's answer, when this screen is on show. Only the answer to this screen's
    // own request counts: the name it sent is stored and home shown, or the notice gives the
    // reason and the button works again.
    void _on_player_name_saved(bool success, const std::string& error);
    // DELETE MY ONLINE SCORES: the first press asks for confirmation (the button then reads
    // YES, DELETE THEM), the second asks the leaderboard and holds the button until the answer.
    void _delete_online_scores();
    // The leaderboard's answer to this screen's own request: the notice says it is done, or why not.
    void _on_player_forgotten(bool success, const std::string& error);

    QPointer<TextField> player_name_input;
    QPointer<Label> player_name_notice;
    QPointer<Button> player_name_save;
    QPointer<Button> online_scores_delete;

private:
    void _reset_delete_button();

    // The name sent, while its answer is awaited.
    std::optional<std::string> asked_;
    bool confirming_delete_ = false;
    bool deleting_ = false;
};

}  // namespace glimdrop
