// The profile screen against the real leaderboard client over loopback: what is sent, each
// notice, the button held while the answer is awaited, and answers that come after the player
// has left.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "network/leaderboard_protocol.h"
#include "online_screens_fixture.h"
#include "base/json_values.h"
#include "ui/button.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/name_warning_screen.h"
#include "ui/screens/player_profile_screen.h"
#include "ui/text_field.h"

using namespace glimdrop;
using Answer = glimdrop::testing::TestHttpServer::Answer;

namespace {

struct ProfileTest : ::testing::Test, test::OnlineScreensFixture {
    using OnlineScreensFixture::OnlineScreensFixture;
    PlayerProfileScreen* profile() const { return router->current<PlayerProfileScreen>(); }
    void open_with(const QString& typed) {
        game->show_player_profile();
        ASSERT_NE(profile(), nullptr);
        profile()->player_name_input->set_text(typed);
    }
    void press_save() { emit profile()->player_name_save->clicked(); }
    QString notice() const { return profile()->player_name_notice->text(); }
    bool save_enabled() const { return !profile()->player_name_save->is_disabled(); }
    std::string stored_name() const { return JsonValues::text(game->saves.record(), "player_name", ""); }
};

struct OfflineProfileTest : ProfileTest {
    // Plain HTTP to a host that is not this machine: the request cannot be started.
    OfflineProfileTest() : ProfileTest("http://leaderboard.glimdrop.example/glimdrop-leaderboard") {}
};

}  // namespace

TEST_F(ProfileTest, TheScreenHoldsTheStoredNameInAFieldOfTwentyCharacters) {
    game->saves.set_player_name("Nova Fox");
    game->show_player_profile();
    QLineEdit* edit = profile()->player_name_input->line_edit();
    EXPECT_EQ(edit->text(), "Nova Fox");
    EXPECT_EQ(edit->placeholderText(), "Your display name");
    EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(notice(), PlayerProfileScreen::NOTICE_TEXT);
    EXPECT_TRUE(screen_texts().contains("♙  PLAYER PROFILE"));
    EXPECT_TRUE(screen_texts().contains(PlayerProfileScreen::INTRO_TEXT));

    edit->clear();
    QTest::keyClicks(edit, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(edit->text(), "ABCDEFGHIJKLMNOPQRST");
    // A save record without a name: the field starts empty.
    game->saves.record_for_fixtures().erase("player_name");
    game->show_player_profile();
    EXPECT_EQ(profile()->player_name_input->text(), "");
}

TEST_F(ProfileTest, ANameShorterThanTwoCharactersOnceTrimmedIsRefusedHere) {
    for (const char* typed : {"", "   ", " A ", "\tZ\t"}) {
        open_with(QString::fromUtf8(typed));
        press_save();
        EXPECT_EQ(notice(), "Please use at least 2 characters.") << typed;
        EXPECT_TRUE(save_enabled());
    }
    EXPECT_TRUE(server.received.empty());
    EXPECT_FALSE(service->is_busy());
}

TEST_F(ProfileTest, ANameOfTwoCharactersIsSentTrimmedAndTheButtonWaitsForTheAnswer) {
    server.answers.push_back({409, R"({"error":"That name is already taken."})", true});
    const std::string player_id = JsonValues::text(game->saves.record(), "player_id", "");
    const std::string before = stored_name();
    open_with("  Al ");
    press_save();
    EXPECT_EQ(notice(), "Checking name…");
    EXPECT_FALSE(save_enabled());
    ASSERT_TRUE(wait_for_requests(1));
    EXPECT_EQ(server.received[0].method, "POST");
    EXPECT_EQ(server.received[0].path, "/glimdrop-leaderboard/profile");
    const auto sent = LeaderboardProtocol::read_name_payload(server.received[0].body.toStdString());
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->name, "Al");
    EXPECT_EQ(sent->player_id, player_id);
    // The field stays editable meanwhile.
    EXPECT_TRUE(profile()->player_name_input->line_edit()->isEnabled());
    EXPECT_FALSE(profile()->player_name_input->line_edit()->isReadOnly());

    // A refusal shows the server's own sentence and gives the button back; nothing is stored.
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), "That name is already taken.");
    EXPECT_TRUE(save_enabled());
    EXPECT_EQ(stored_name(), before);
    EXPECT_TRUE(game->saves.is_using_generated_name());
}

TEST_F(ProfileTest, EveryFailedSaveSaysWhyAndLeavesTheStoredNameAlone) {
    struct Case {
        Answer answer;
        const char* notice;
    };
    const Case cases[] = {
        {{409, R"({"error":"Names like that one are not allowed."})"}, "Names like that one are not allowed."},
        {{409, ""}, "Could not save that name. Please try another."},
        // Not refused: the leaderboard could not be reached, so the same name may be tried again.
        {{500, "<html>oops</html>"}, "Could not reach the leaderboard to save that name. Please try again later."},
        {{200, "", false, true}, "Could not reach the leaderboard to save that name. Please try again later."},
    };
    const std::string before = stored_name();
    for (const Case& c : cases) {
        // Spares for a server that closes without an answer, should a request be sent twice.
        server.answers.assign(c.answer.drop ? 4 : 1, c.answer);
        open_with("Swift Otter");
        press_save();
        ASSERT_TRUE(settle());
        ASSERT_NE(profile(), nullptr) << c.notice;
        EXPECT_EQ(notice(), c.notice);
        EXPECT_TRUE(save_enabled());
        EXPECT_EQ(stored_name(), before);
        EXPECT_NE(router->current<PlayerProfileScreen>(), nullptr);
    }
}

TEST_F(ProfileTest, ALongRefusalStaysWithinThreeLinesAndTheButtonsStayOnScreen) {
    std::string sentence;
    while (sentence.size() < 300) sentence += "That name is not one we can let you have today. ";
    server.answers.assign(1, {409, QByteArray::fromStdString(nlohmann::json{{"error", sentence}}.dump())});
    open_with("Swift Otter");
    press_save();
    ASSERT_TRUE(settle());
    Label* label = profile()->player_name_notice;
    EXPECT_EQ(notice(), QString::fromStdString(sentence));
    EXPECT_TRUE(label->shown_text().endsWith("…"));
    EXPECT_TRUE(QString::fromStdString(sentence).startsWith(label->shown_text().chopped(1).trimmed()));
    // Three lines' height at most, and within the column.
    TextStyle style = label->style();
    const double three_lines = TextLayout("X\nX\nX", style, label->width()).size().height();
    EXPECT_LE(label->height(), std::max(three_lines, label->min_size().height()) + 1.0);
    for (const char* caption : {"SAVE PLAYER NAME", "BACK TO HOME"}) {
        Button* b = button(caption);
        ASSERT_NE(b, nullptr) << caption;
        const QRectF on_canvas = b->mapRectToScene(b->boundingRect());
        EXPECT_LE(on_canvas.bottom(), ScreenKit::CANVAS_HEIGHT) << caption;
        EXPECT_GE(on_canvas.top(), label->mapRectToScene(label->boundingRect()).bottom()) << caption;
    }
}

TEST_F(OfflineProfileTest, ARequestThatCannotStartIsReportedAtOnce) {
    open_with("Swift Otter");
    press_save();
    // Inside the call: no "Checking name…" left behind, and the button works again.
    EXPECT_EQ(notice(), "Could not contact the leaderboard. Try again when you are online.");
    EXPECT_TRUE(save_enabled());
    EXPECT_FALSE(service->is_busy());
}

TEST_F(ProfileTest, AnAcceptedNameIsTheOneSentAndHomeFollowsWithoutTheNameWarning) {
    server.answers.push_back({200, "", true});
    open_with(" Swift Otter ");
    press_save();
    ASSERT_TRUE(wait_for_requests(1));
    // The player keeps typing while the server decides: the server gave the name it was asked.
    profile()->player_name_input->set_text("Something Else");
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_EQ(stored_name(), "Swift Otter");
    EXPECT_FALSE(game->saves.is_using_generated_name());
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    // The name counts as chosen: PLAY starts the run at once.
    game->start_game();
    EXPECT_EQ(router->current<NameWarningScreen>(), nullptr);
    EXPECT_TRUE(game->run().run_in_progress());
}

TEST_F(ProfileTest, AnAnswerAfterThePlayerLeftChangesNothing) {
    // Left for home while "Checking name…" shows, then the server accepts.
    server.answers.push_back({200, "", true});
    const std::string before = stored_name();
    open_with("Swift Otter");
    press_save();
    ASSERT_TRUE(wait_for_requests(1));
    emit button("BACK TO HOME")->clicked();
    discard_pending();
    ASSERT_NE(router->current<HomeScreen>(), nullptr);
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_EQ(stored_name(), before);
    EXPECT_TRUE(game->saves.is_using_generated_name());
    EXPECT_NE(router->current<HomeScreen>(), nullptr);

    // Left and opened again before the answer: the new screen asked nothing, so the answer is
    // not its own either.
    server.answers.push_back({200, "", true});
    open_with("Swift Otter");
    press_save();
    ASSERT_TRUE(wait_for_requests(2));
    game->show_home();
    game->show_player_profile();
    server.release_held();
    ASSERT_TRUE(settle());
    ASSERT_NE(profile(), nullptr);
    EXPECT_EQ(stored_name(), before);
    EXPECT_TRUE(game->saves.is_using_generated_name());
    EXPECT_EQ(notice(), PlayerProfileScreen::NOTICE_TEXT);
    EXPECT_TRUE(save_enabled());
}

TEST_F(ProfileTest, DeletingOnlineScoresAsksFirstThenSendsThePlayersIdAndSaysHowItWent) {
    const std::string player_id = JsonValues::text(game->saves.record(), "player_id", "");
    const std::string before = stored_name();
    struct Case {
        Answer answer;
        const char* notice;
    };
    const Case cases[] = {
        {{200, R"({"forgotten":true})"}, PlayerProfileScreen::DELETED_TEXT},
        {{429, R"({"error":"Too many changes from here."})"}, "Too many changes from here."},
        {{404, "<html>no such path</html>"}, "Could not delete your online scores just now. Please try again later."},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        server.answers.assign(1, c.answer);
        open_with("Typed But Not Saved");
        Button* del = profile()->online_scores_delete;
        ASSERT_NE(del, nullptr);
        EXPECT_EQ(del->caption(), PlayerProfileScreen::DELETE_CAPTION);
        // The first press only asks.
        emit del->clicked();
        EXPECT_EQ(notice(), PlayerProfileScreen::CONFIRM_DELETE_TEXT);
        EXPECT_EQ(del->caption(), PlayerProfileScreen::CONFIRM_DELETE_CAPTION);
        EXPECT_EQ(server.received.size(), sent);
        EXPECT_FALSE(service->is_busy());
        emit del->clicked();
        EXPECT_EQ(notice(), PlayerProfileScreen::DELETING_TEXT);
        EXPECT_TRUE(del->is_disabled());
        ASSERT_TRUE(wait_for_requests(++sent));
        EXPECT_EQ(server.received.back().method, "POST");
        EXPECT_EQ(server.received.back().path, "/glimdrop-leaderboard/forget");
        EXPECT_EQ(LeaderboardProtocol::read_forget_payload(server.received.back().body.toStdString()), player_id);
        server.release_held();
        ASSERT_TRUE(settle());
        EXPECT_EQ(notice(), c.notice);
        EXPECT_FALSE(del->is_disabled());
        EXPECT_EQ(del->caption(), PlayerProfileScreen::DELETE_CAPTION);
        // The save record is the device's own: nothing of it changes.
        EXPECT_EQ(stored_name(), before);
        EXPECT_NE(profile(), nullptr);
    }
    // Asked, then left: the next screen starts from the first press again and sends nothing.
    open_with("");
    emit profile()->online_scores_delete->clicked();
    game->show_home();
    game->show_player_profile();
    emit profile()->online_scores_delete->clicked();
    EXPECT_EQ(notice(), PlayerProfileScreen::CONFIRM_DELETE_TEXT);
    EXPECT_EQ(server.received.size(), sent);
}

TEST_F(OfflineProfileTest, DeletingOnlineScoresThatCannotStartIsReportedAtOnce) {
    open_with("Swift Otter");
    emit profile()->online_scores_delete->clicked();
    emit profile()->online_scores_delete->clicked();
    EXPECT_EQ(notice(), "Could not contact the leaderboard. Try again when you are online.");
    EXPECT_FALSE(profile()->online_scores_delete->is_disabled());
    EXPECT_FALSE(service->is_busy());
}

TEST_F(ProfileTest, ASaveAndADeletionGiveEachOtherUpAsTheClientSendsOneRequestAtATime) {
    // A name save awaited, then a deletion: the save's answer will never come, so its button
    // is free again and the deletion's answer is the one shown.
    server.answers.push_back({200, "", true});
    open_with("Swift Otter");
    press_save();
    ASSERT_TRUE(wait_for_requests(1));
    server.answers.push_back({200, R"({"forgotten":true})"});
    emit profile()->online_scores_delete->clicked();
    emit profile()->online_scores_delete->clicked();
    EXPECT_TRUE(save_enabled());
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), PlayerProfileScreen::DELETED_TEXT);
    EXPECT_NE(profile(), nullptr);

    // A deletion awaited, then a save: the delete button is free again and reads as at first.
    server.answers.push_back({200, R"({"forgotten":true})", true});
    emit profile()->online_scores_delete->clicked();
    emit profile()->online_scores_delete->clicked();
    ASSERT_TRUE(wait_for_requests(3));
    server.answers.push_back({409, R"({"error":"Taken."})"});
    press_save();
    EXPECT_FALSE(profile()->online_scores_delete->is_disabled());
    EXPECT_EQ(profile()->online_scores_delete->caption(), PlayerProfileScreen::DELETE_CAPTION);
    server.release_held();
    ASSERT_TRUE(settle());
    EXPECT_EQ(notice(), "Taken.");
}
