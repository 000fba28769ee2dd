// Selection and submission: taps, CLEAR, refusals, a word's score and tile count, and the
// resolution's timing, cut short by CLEAR or by leaving the run.

#include "game_test_support.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;

// Keeps the order of the tiles, so comparing the result checks the order of the taps as well as
// the letters.
std::vector<std::string> letters_of(const std::vector<TileRef>& tiles) {
    std::vector<std::string> letters;
    for (const TileRef& tile : tiles) letters.push_back(tile->letter);
    return letters;
}

TEST(WordSubmission, TapsBuildTheSelectionInTapOrderWithTones) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    const auto tiles = h.put_word({"S", "T", "O", "N"}, {0, 1, 2, 3});
    h.tap_all(tiles);
    // Gives the wait and the status line values that are not their resting ones, so the next tap
    // can be seen to reset both.
    gm.run().arrange([&](RunSetup& s) {
        s.selection_wait_elapsed = 2.0;
        s.status_text = "NICE WORD!";
    });
    // A tap on a selected tile takes just that one out: S, T, O, N becomes S, O, N, and the others
    // keep their places.
    gm.apply(run_input::Tap{tiles[1]->tile_id});
    EXPECT_EQ(letters_of(gm.run().selected()), (std::vector<std::string>{"S", "O", "N"}));
    EXPECT_FALSE(tiles[1]->selected);
    EXPECT_TRUE(tiles[0]->selected && tiles[2]->selected && tiles[3]->selected);
    EXPECT_EQ(gm.run().selection_wait_elapsed(), 0.0);
    h.view.pull();  // the frame hands the cues to the sound
    EXPECT_EQ(gm.run().status_text(), "");
    // The four selecting taps give 520 and the one that takes T out gives 360.
    EXPECT_EQ(h.sound.events, (std::vector<std::string>{"tap:520", "tap:520", "tap:520", "tap:520", "tap:360"}));

    // With sound effects off the tap is silent; the selection still changes.
    gm.saves.save_settings(true, false, true);
    gm.apply(run_input::Tap{tiles[1]->tile_id});
    h.view.pull();
    EXPECT_EQ(h.sound.events.size(), 5u);
    // T is added at the end when it is tapped again and does not return to its old second place.
    EXPECT_EQ(letters_of(gm.run().selected()), (std::vector<std::string>{"S", "O", "N", "T"}));

    // CLEAR drops everything, flags included.
    gm.apply(run_input::Clear{});
    EXPECT_TRUE(gm.run().selected().empty());
    for (const TileRef& tile : tiles) EXPECT_FALSE(tile->selected);

    // Taps count only while the run runs.
    testing::press_pause(gm);
    gm.apply(run_input::Tap{tiles[0]->tile_id});
    EXPECT_TRUE(gm.run().selected().empty());
}

TEST(WordSubmission, RefusedWordsKeepTheSelectionAndTheCombo) {
    struct Case {
        std::vector<std::string> letters;
        std::string status;
        bool shakes;
    };
    // Two letters are refused for length, before validity is judged, so nothing shakes. CTA has
    // the letters of "cat" in the wrong order, which shows that the order of the taps decides the
    // word.
    const std::vector<Case> cases = {
        {{"C", "A"}, "Choose at least 3 letters", false},
        {{"C", "T", "A"}, "CTA is not valid", true},
        {{"D", "O", "G", "G"}, "DOGG is not valid", true},
    };
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board();
        GameManager& gm = *h.gm;
        // Every value set here differs from what a fresh run or an accepted word would leave, so
        // the checks below can tell a kept value from a reset one.
        gm.run().arrange([&](RunSetup& s) {
            s.status_color = "#ffd166";
            s.combo = 2;
            s.combo_elapsed = 1.5;
            s.selection_wait_elapsed = 3.0;
            s.next_wait_taunt = 7.0;
        });
        // The list of columns is longer than the shorter words need, and its spare entries go
        // unused.
        const auto tiles = h.put_word(c.letters, {0, 1, 2, 3});
        h.tap_all(tiles);
        // Removes the events of the taps, so that a shake counted below comes from the submission.
        h.view.clear();
        gm.apply(run_input::Submit{});
        EXPECT_EQ(gm.run().status_text(), c.status);
        EXPECT_EQ(gm.run().status_color(), "#ffd166");  // a refusal keeps the colour
        EXPECT_EQ(h.view.count("shake"), c.shakes ? 1 : 0);
        EXPECT_EQ(gm.run().selected(), tiles);
        EXPECT_EQ(gm.run().combo(), 2);
        EXPECT_EQ(gm.run().combo_elapsed(), 1.5);
        EXPECT_EQ(gm.run().selection_wait_elapsed(), 0.0);
        // The time of the next taunt goes back from 7.0 to 4.4, while the combo and its clock stay
        // as they were.
        EXPECT_EQ(gm.run().next_wait_taunt(), 4.4);
        EXPECT_FALSE(gm.run().resolving_word());
        EXPECT_EQ(gm.run().score(), 0);
    }
}

TEST(WordSubmission, QuTileCountsTwoLettersButOneTileInScoring) {
    struct Case {
        std::vector<std::string> letters;
        int64_t points;
        std::string longest;
    };
    // QU with A makes a word of only two tiles, accepted because the minimum of three counts
    // letters. The longest word is stored with both letters of the QU tile.
    const std::vector<Case> cases = {{{"QU", "I", "T"}, 90, "QUIT"}, {{"QU", "A"}, 70, "QUA"}};
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board();
        // Column 5 lies outside the word and keeps its tiles, so it earns no bonus.
        h.put("E", 5);
        h.put("E", 5);
        const auto tiles = h.put_word(c.letters, {0, 1, 2});
        h.make_word(tiles);
        EXPECT_EQ(h.gm->run().words_made(), 1);
        // Each tile of the word stood alone in its column, so each adds 250: QUIT gives 90 + 750 =
        // 840 and QUA gives 70 + 500 = 570.
        EXPECT_EQ(h.gm->run().longest_word(), c.longest);
        // The columns the word emptied earn their bonus.
        EXPECT_EQ(h.gm->run().score(), c.points + 250 * static_cast<int64_t>(c.letters.size()));
    }
}

TEST(WordSubmission, AcceptedWordResolvesInItsStatedOrder) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    // The E tiles keep columns 0 to 2 from emptying, so the score below is the word's 55 points
    // with no column bonus.
    for (int column = 0; column < 6; ++column) h.put("E", column);
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    const TileRef other = h.put("S", 4);
    h.tap_all(cat);
    // Noted before the submission, to show later that the spawn clock did not move during the
    // whole resolution.
    const double spawn_before = gm.run().spawn_elapsed();
    h.view.clear();
    gm.apply(run_input::Submit{});

    // At once: scored, off the board, selection emptied, resolving.
    EXPECT_TRUE(gm.run().resolving_word());
    EXPECT_EQ(gm.run().score(), 55);
    EXPECT_EQ(gm.run().words_made(), 1);
    EXPECT_EQ(gm.run().combo(), 1);
    EXPECT_TRUE(gm.run().selected().empty());
    for (const TileRef& tile : cat) EXPECT_FALSE(gm.run().board().contains(tile));
    // Six E tiles, the three of the word and the S make ten; seven remain once the word is off.
    EXPECT_EQ(gm.run().board().all_tiles().size(), 7u);

    // The board stands still and takes no taps while the word resolves.
    h.frame(0.44);
    gm.apply(run_input::Tap{other->tile_id});
    EXPECT_TRUE(gm.run().selected().empty());
    EXPECT_EQ(gm.run().spawn_elapsed(), spawn_before);
    gm.apply(run_input::Submit{});  // a second submission is refused silently
    EXPECT_TRUE(gm.run().resolving_word());
    h.frame(0.01);
    EXPECT_FALSE(gm.run().resolving_word());
    // The board is refilled from seven tiles to ten only when the resolution ends, not at the
    // submission.
    EXPECT_EQ(gm.run().board().all_tiles().size(), 10u);  // topped up
    EXPECT_EQ(gm.run().status_text(), "NICE WORD!");
    EXPECT_EQ(gm.run().status_color(), "#a8e6cf");
    // The filter keeps the events in the order they came, so this fixes the sequence: theme,
    // status, score burst, then sound.
    EXPECT_EQ(
        h.view.only({"status", "score_burst", "achievement", "sound", "level_burst", "theme"}),
        (std::vector<std::string>{"theme", "status:NICE WORD!|#a8e6cf", "score_burst:55,0,0,0,0", "sound:success"}));
    // The frame that ends the resolution gives none of its time to the run.
    EXPECT_EQ(gm.run().combo_elapsed(), 0.0);
    EXPECT_EQ(gm.run().spawn_elapsed(), spawn_before);
}

TEST(WordSubmission, ClearDuringAResolutionEmptiesTheStatusLine) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    for (int column = 0; column < 6; ++column) h.put("E", column);
    h.tap_all(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    gm.apply(run_input::Submit{});
    // A known text is set so that its removal can be seen.
    gm.run().arrange([&](RunSetup& s) { s.status_text = "something"; });
    gm.apply(run_input::Clear{});
    EXPECT_EQ(gm.run().status_text(), "");
    // CLEAR does not cancel the accepted word. It only wipes the line, and the word's own message
    // still appears at the end.
    EXPECT_TRUE(gm.run().resolving_word());
    h.finish_resolution();
    EXPECT_EQ(gm.run().status_text(), "NICE WORD!");
}

TEST(WordSubmission, LeavingARunCancelsItsResolutionEverywhere) {
    // Each time leaves the run at another stage, so a different set of scheduled steps is still
    // waiting when the run is left.
    for (const double left_after : {0.2, 0.6, 1.2}) {  // in the 0.45 s wait, in the fuse, in the blast
        Harness h;
        h.start_normal_on_empty_board();
        GameManager& gm = *h.gm;
        // Three E tiles in each column give the bomb a filled board to act on.
        for (int i = 0; i < 18; ++i) h.put("E", i % 6);
        const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
        h.set_kind(cat[0], TileType::BOMB);
        h.set_kind(cat[1], TileType::FREEZE);
        h.tap_all(cat);
        gm.apply(run_input::Submit{});
        // Read before the restart, since the scheduled steps are looked up by the token of the run
        // they belong to.
        const uint64_t left_token = gm.run().run_token();
        // Taken after the submission, so it includes whatever that recorded at once and excludes
        // what would come later.
        const nlohmann::json weekly_before = gm.saves.record()["weekly"];
        h.run_for(left_after);
        EXPECT_TRUE(gm.run().resolving_word());
        // The bomb's animation begins only after the 0.45 s wait, so it is off at 0.2 s and on at
        // 0.6 s and 1.2 s.
        EXPECT_EQ(gm.run().bomb_animating(), left_after > 0.45);

        testing::press_pause(gm);
        gm.start_run();  // RESTART from the pause menu
        EXPECT_FALSE(gm.run().resolving_word());
        EXPECT_FALSE(gm.run().bomb_animating());
        // The old run's steps must be gone from the scheduler, not merely skipped when they come
        // due.
        EXPECT_EQ(gm.run().scheduler().pending(left_token), 0u);
        const TileList new_board = gm.run().board().all_tiles();
        h.view.clear();
        // Starts from zero, so a freeze from the left word's FREEZE tile would show up below.
        gm.run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 0.0; });
        // The clock would need more than 100 s to reach a spawn, so in the 3 s below only a
        // leftover step could change the board.
        gm.run().arrange([&](RunSetup& s) { s.spawn_elapsed = -100.0; });  // no tile falls meanwhile
        h.run_for(3.0);
        EXPECT_EQ(gm.run().board().all_tiles(), new_board) << left_after;
        EXPECT_EQ(gm.run().score(), 0);
        EXPECT_EQ(gm.run().incoming_freeze_remaining(), 0.0);
        EXPECT_EQ(gm.run().status_text(), "");
        EXPECT_FALSE(gm.run().resolving_word());
        EXPECT_TRUE(h.view.only({"status", "score_burst", "bomb_blast", "achievement", "sound:success"}).empty());
        // The left word's remaining progress is dropped with it.
        EXPECT_EQ(gm.saves.record()["weekly"], weekly_before);
    }
}

}  // namespace
}  // namespace glimdrop
