/*
 * Checks what the real game screen shows for a given state of the run, from the header texts to
 * bursts, taunts and bomb blasts. A test builds a small board, puts the run or the save record
 * into the wanted state, has the screen draw, and then reads its labels, buttons and tile views.
 * The screen does not follow a changed field by itself, so a render call, a theme call, a
 * handed-out event or a stepped frame has to come between the change and the check. Where chance
 * is involved, a copy of the run's random generator is drawn from first to predict the result, and
 * the generators' end states are compared to catch a draw too many or too few.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../session/fake_audio.h"
#include "game_screen_fixture.h"
#include "base/json_values.h"
#include "ui/achievement_burst.h"
#include "ui/blast_animation.h"
#include "ui/blast_spark.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/render_cache.h"
#include "ui/score_burst.h"
#include "ui/wait_taunt.h"
#include "run/bomb_draws.h"
#include "run/wait_taunts.h"

using namespace glimdrop;

namespace {

// GoogleTest builds a new fixture for each test, so save file, clock, scene and run never carry
// over from one test to the next.
struct GameScreenTest : ::testing::Test, test::GameScreenFixture {
    std::vector<WaitTaunt*> taunts() const {
        std::vector<WaitTaunt*> out;
        // Only direct children of the router's root are searched, so a taunt placed deeper, inside
        // the board for instance, would not be found.
        for (QGraphicsItem* item : router->root()->childItems())
            if (auto* t = dynamic_cast<WaitTaunt*>(item); t && t->isVisible()) out.push_back(t);
        return out;
    }
    // How many pixels of the label's right-hand part (its digits, clear of the stopwatch) are
    // painted in `colour`.
    static int painted_in(Label* label, const QColor& colour) {
        const QRectF box = label->boundingRect();
        QImage image(box.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The label's box need not begin at (0, 0); the shift brings its top left corner onto the
        // image's first pixel.
        p.translate(-box.topLeft());
        label->paint(&p, nullptr, nullptr);
        p.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 2 + 10; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Only fully opaque pixels count, which leaves out glyph edges blended with the
                // transparent ground. Each channel may be off by at most 5.
                if (c.alpha() == 255 && std::abs(c.red() - colour.red()) < 6 &&
                    std::abs(c.green() - colour.green()) < 6 && std::abs(c.blue() - colour.blue()) < 6)
                    ++count;
            }
        return count;
    }
};

}  // namespace

TEST_F(GameScreenTest, ScoreLineShowsTheMultiplierAndTheDangerMark) {
    // Seven tiles in column 0 is the most that shows no mark: the exact texts compared below would
    // fail on a trailing ⚠.
    run_with({7, 2, 0, 0, 0, 1});
    struct Case {
        int64_t combo;
        const char* multiplier;
    };
    // The expected values fit a quarter more for each combo step after the first: 3 gives 1 + 2 ×
    // 0.25 = 1.50. By that rule 20 would give 5.75, so 3.00 checks the cap.
    for (const Case& c : {Case{0, "1.00"}, Case{1, "1.00"}, Case{3, "1.50"}, Case{20, "3.00"}}) {
        game->run().arrange([&](RunSetup& s) {
            s.combo = c.combo;
            s.score = 1234;
            s.level = 3;
        });
        screen()->render_header();
        EXPECT_EQ(screen()->score_label->text(), QStringLiteral("Score: 1234    Lv. 3    ×%1").arg(c.multiplier));
    }
    game->run().place_tile("E", 0);  // the eighth tile of column 0
    screen()->render_header();
    EXPECT_TRUE(screen()->score_label->text().endsWith(QStringLiteral("  ⚠")));
    // Rows count from 0, so row 7 is the eighth tile. Taking it off brings the column back to
    // seven and the mark must go.
    game->run().arrange([&](RunSetup& s) { s.board.remove_tiles({tile(0, 7)}); });
    screen()->render_header();
    EXPECT_FALSE(screen()->score_label->text().contains(QStringLiteral("⚠")));
}

TEST_F(GameScreenTest, TheTopRowKeepsItsButtonsOnScreenWithTheLongestScoreLine) {
    // A column of eight adds the danger mark, so the score line is tried with that on its end too.
    run_with({8});
    game->run().arrange([&](RunSetup& s) {
        s.score = 9999999;
        s.level = 99;
        s.combo = 20;
    });
    screen()->render_header();
    const QRectF canvas(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    const QRectF label = screen()->score_label->mapRectToScene(screen()->score_label->boundingRect());
    const QRectF storm = screen()->storm_button->mapRectToScene(screen()->storm_button->boundingRect());
    const QRectF pause = screen()->pause_button->mapRectToScene(screen()->pause_button->boundingRect());
    // The pause button is the last of the row: it has to end 22 units inside the canvas edge, with
    // one unit allowed for rounding.
    EXPECT_LE(pause.right(), canvas.right() - 22 + 1);
    EXPECT_LE(label.right(), storm.left());
    EXPECT_GE(screen()->storm_button->width(), 105);
    // The long line fits because the label draws its text smaller than its style asks, not because
    // the buttons give way.
    EXPECT_LT(screen()->score_label->drawn_size(), screen()->score_label->style().size);
    // Combo and danger mark stay as they were; the shorter score and level alone must bring the
    // text back to full size, so the shrinking is not kept from one text to the next.
    game->run().arrange([&](RunSetup& s) {
        s.score = 0;
        s.level = 1;
    });
    screen()->render_header();
    EXPECT_EQ(screen()->score_label->drawn_size(), screen()->score_label->style().size);
}

TEST_F(GameScreenTest, ComboLineHasThreeTexts) {
    run_with({3});
    screen()->render_header();
    EXPECT_EQ(screen()->combo_label->text(), QStringLiteral("Make words quickly to build a combo"));
    game->run().arrange([&](RunSetup& s) {
        s.combo = 2;
        s.combo_elapsed = 1.26;
    });
    screen()->render_header();
    // The text fits a combo window of about four seconds: 4 − 1.26 = 2.74, shown as 2.7.
    EXPECT_EQ(screen()->combo_label->text(), QStringLiteral("COMBO ×1.25  ·  2.7s left"));
    // Past the end of the window the time left is held at 0.0 and does not go negative.
    game->run().arrange([&](RunSetup& s) { s.combo_elapsed = 5.0; });
    screen()->render_header();
    EXPECT_EQ(screen()->combo_label->text(), QStringLiteral("COMBO ×1.25  ·  0.0s left"));
    // The combo is still 2 here, so this also checks that the freeze text goes before the combo
    // text.
    game->run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 2.44; });
    screen()->render_header();
    EXPECT_EQ(screen()->combo_label->text(), QStringLiteral("❄ INCOMING FROZEN  ·  2.4s"));
    EXPECT_EQ(screen()->combo_label->color(), Palette::MUTED_TEXT);
}

TEST_F(GameScreenTest, WordLineJoinsTheSelectionInTapOrder) {
    // The fixture places a Q as a "QU" tile, so three taps make four letters. Tapping columns 2,
    // 0, 1 gives T, QU, A, which neither board order nor the order of placing would give.
    run_with({1, 1, 1}, "QAT");
    game->apply(run_input::Tap{(tile(2, 0))->tile_id});
    game->apply(run_input::Tap{(tile(0, 0))->tile_id});
    game->apply(run_input::Tap{(tile(1, 0))->tile_id});
    EXPECT_EQ(screen()->word_label->text(), QStringLiteral("TQUA"));
}

TEST_F(GameScreenTest, StormButtonTextAndWhenItIsDisabled) {
    run_with({2});
    game->saves.record_for_fixtures()["storm_charges"] = 2;
    screen()->render_header();
    EXPECT_EQ(screen()->storm_button->caption(), QStringLiteral("⚡ 2"));
    EXPECT_FALSE(screen()->storm_button->is_disabled());
    // The charges are read from the save record at each header drawing, so changing the record is
    // enough to turn the button off.
    game->saves.record_for_fixtures()["storm_charges"] = 0;
    screen()->render_header();
    EXPECT_TRUE(screen()->storm_button->is_disabled());
    game->saves.record_for_fixtures()["storm_charges"] = 2;
    // Two charges are left, yet the button is disabled: one use in the run rules out another, and
    // the caption says so in place of the count.
    game->run().arrange([&](RunSetup& s) { s.storm_flush_used = true; });
    screen()->render_header();
    EXPECT_EQ(screen()->storm_button->caption(), QStringLiteral("⚡ USED"));
    EXPECT_TRUE(screen()->storm_button->is_disabled());
}

TEST_F(GameScreenTest, DailyCountdownTextAndColours) {
    game->run().load_dictionary();
    // Day 20000 is the day the fixture's clock stands on, an hour after its start.
    game->start_run(true, 20000, false);
    ASSERT_TRUE(screen()->daily_timer_label);
    EXPECT_EQ(screen()->daily_timer_label->text(), QStringLiteral("⏱  03:00"));
    struct Case {
        double left;
        const char* text;
        QColor color;
    };
    // The text drops the fraction while the colour goes by the exact time. 60.1 and 60.0 both read
    // 01:00, but only 60.0 is gold; likewise 30.4 is still gold and 30.0 is red. Both limits
    // belong to the more urgent colour.
    const Case cases[] = {
        {179.9, "⏱  02:59", Palette::MAIN_TEXT}, {60.1, "⏱  01:00", Palette::MAIN_TEXT},
        {60.0, "⏱  01:00", Palette::GOLD},       {30.4, "⏱  00:30", Palette::GOLD},
        {30.0, "⏱  00:30", Palette::RED},        {0.5, "⏱  00:00", Palette::RED},
    };
    for (const Case& c : cases) {
        game->run().arrange([&](RunSetup& s) { s.daily_time_remaining = c.left; });
        screen()->render_header();
        EXPECT_EQ(screen()->daily_timer_label->text(), QString::fromUtf8(c.text)) << c.left;
        EXPECT_EQ(screen()->daily_timer_label->color(), c.color) << c.left;
        // What is drawn, not only what is set.
        for (const QColor& other : {Palette::MAIN_TEXT, Palette::GOLD, Palette::RED}) {
            const int n = painted_in(screen()->daily_timer_label, other);
            if (other == c.color) {
                EXPECT_GT(n, 50) << c.left;
            } else {
                EXPECT_EQ(n, 0) << c.left;
            }
        }
    }
    // The daily rows: the timer card and the featured word's line; the storm button is off.
    const QString featured = QString::fromStdString(game->run().daily_featured_word()).toUpper();
    // The featured word's line is looked up by its whole text among the scene's items. The word is
    // in capitals there, hence the toUpper above.
    bool daily_line = false;
    for (QGraphicsItem* item : scene.items())
        if (auto* l = dynamic_cast<Label*>(item); l && l->text() == QStringLiteral("DAILY: %1  +750").arg(featured))
            daily_line = true;
    EXPECT_TRUE(daily_line);
    EXPECT_TRUE(screen()->storm_button->is_disabled());
}

TEST_F(GameScreenTest, APracticeRunSaysSoInItsHeaderAndACountedOneDoesNot) {
    game->run().load_dictionary();
    // Asks the run for its featured word at each call, so the same lambda serves both runs below.
    // With no such label it returns an empty string, which fails the comparison.
    auto daily_line = [this]() -> QString {
        const QString featured = QString::fromStdString(game->run().daily_featured_word()).toUpper();
        for (QGraphicsItem* item : scene.items())
            if (auto* l = dynamic_cast<Label*>(item); l && l->scene() && l->text().contains("DAILY: " + featured))
                return l->text();
        return {};
    };
    game->start_run(true, 19997, true);
    const QString featured = QString::fromStdString(game->run().daily_featured_word()).toUpper();
    EXPECT_EQ(daily_line(), QStringLiteral("PRACTICE  •  DAILY: %1  +750").arg(featured));
    // Carries out the deletions still waiting for the event loop before the second run is started.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    game->start_run(true, 20000, false);
    // The whole line is compared, so a PRACTICE left in front of it would fail.
    EXPECT_EQ(daily_line(),
              QStringLiteral("DAILY: %1  +750").arg(QString::fromStdString(game->run().daily_featured_word()).toUpper()));
}

TEST_F(GameScreenTest, NormalRunHasNoCountdown) {
    run_with({1});
    EXPECT_FALSE(screen()->daily_timer_label);
    EXPECT_TRUE(screen()->status_label->text().isEmpty());
    EXPECT_GE(screen()->board_panel->height(), 760);
}

TEST_F(GameScreenTest, StatusLineKeepsTheLastColourGiven) {
    // A word scored gives its message a colour; the refusal of a short word after it gives none.
    run_with({1, 1, 1}, "CAT");
    // The run's dictionary is copied, given the one word the test needs and set back, so no word
    // list has to be loaded. The entry is in small letters although the tiles carry capitals.
    DictionaryService words = game->run().dictionary();
    words.valid_words.insert("cat");
    game->run().set_dictionary(std::move(words));
    hold_new_tiles();
    for (const TileRef& letter : {tile(0, 0), tile(1, 0), tile(2, 0)}) game->apply(run_input::Tap{letter->tile_id});
    game->apply(run_input::Submit{});
    frames(1.0);
    EXPECT_EQ(screen()->status_label->text(), QStringLiteral("NICE WORD!"));
    EXPECT_EQ(screen()->status_label->color(), QColor("#a8e6cf"));
    // Needs a tile on the board by now, since front() on an empty list is undefined.
    game->apply(run_input::Tap{game->run().board().all_tiles().front()->tile_id});
    game->apply(run_input::Submit{});
    // No frame follows this submit, so its events are handed out by hand; after the first submit
    // frames() did that.
    game->hand_out_run_events();
    EXPECT_EQ(screen()->status_label->text(), QStringLiteral("Choose at least 3 letters"));
    EXPECT_EQ(screen()->status_label->color(), QColor("#a8e6cf"));
}

TEST_F(GameScreenTest, LevelThemeFollowsTheBandsUntilTheAuroraIsUnlocked) {
    run_with({1});
    // One level from each of four bands, compared with the look the board view itself gives for
    // that level.
    for (int64_t level : {1, 4, 7, 10}) {
        game->run().arrange([&](RunSetup& s) { s.level = level; });
        screen()->apply_level_theme();
        EXPECT_EQ(screen()->board_panel->style().fill, BoardView::theme_look(level, false).fill) << level;
    }
    game->saves.record_for_fixtures()["aurora_theme_unlocked"] = true;
    // Levels from different bands now have to give one and the same fill, so the unlocked theme
    // overrides the bands.
    for (int64_t level : {2, 5, 8}) {
        game->run().arrange([&](RunSetup& s) { s.level = level; });
        screen()->apply_level_theme();
        EXPECT_EQ(screen()->board_panel->style().fill, Palette::rgba(0.05, 0.19, 0.26, 0.76)) << level;
    }
}

TEST_F(GameScreenTest, MusicButtonFlipsTheSavedSettingAtOnce) {
    run_with({1});
    EXPECT_EQ(screen()->music_button->caption(), QStringLiteral("♫"));
    screen()->_toggle_music();
    EXPECT_EQ(screen()->music_button->caption(), QStringLiteral("×"));
    // A second manager reads the file afresh, which shows that the setting reached the disk and
    // not only the record in memory.
    SaveManager reread(game->saves.save_file());
    reread.load_data();
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing by default. The check after the second toggle does the same with false.
    EXPECT_FALSE(JsonValues::flag(reread.record(), "music_enabled", true));
    screen()->_toggle_music();
    EXPECT_EQ(screen()->music_button->caption(), QStringLiteral("♫"));
    EXPECT_TRUE(JsonValues::flag(game->saves.record(), "music_enabled", false));
}

TEST_F(GameScreenTest, MusicButtonStopsTheMusicAtOnceAndTheNextFrameAfterOnStartsItAgain) {
    glimdrop::testing::FakeAudioSystem audio;
    game->audio = &audio;
    game->sound.make_players(game->audio);
    // The music's output is the third player made; at() throws if fewer were made.
    glimdrop::testing::FakeAudioOutput& music = *audio.players.at(2);
    run_with({1});
    frames(0.1);
    ASSERT_TRUE(music.open);
    // Where the music stands when it is switched off. It must not move while off, and playing must
    // go on from here, not from the beginning.
    const int64_t held = game->sound.music_sample_index();
    screen()->_toggle_music();
    EXPECT_FALSE(music.open);  // before any frame
    EXPECT_EQ(music.stops, 1);
    frames(0.5);
    EXPECT_EQ(game->sound.music_sample_index(), held);
    screen()->_toggle_music();
    EXPECT_EQ(music.starts, 1);  // on waits for the next frame
    frames(0.1);
    EXPECT_EQ(music.starts, 2);
    // One frame after the restart, exactly one buffer has been taken from the held place on.
    EXPECT_EQ(game->sound.music_sample_index(), held + SoundDirector::MUSIC_BUFFER_FRAMES);
    // The fake is a local of this test and is destroyed before the fixture's game, so the game
    // must not keep the pointer.
    game->audio = nullptr;
}

TEST_F(GameScreenTest, TauntShowsWithThirtySixTilesAndDrawsItsText) {
    // Six columns of six make 36 tiles, the largest count that still gets a taunt; the next test
    // has 37.
    run_with({6, 6, 6, 6, 6, 6});
    game->apply(run_input::Tap{(tile(0, 0))->tile_id});
    game->apply(run_input::Tap{(tile(1, 0))->tile_id});
    hold_new_tiles();  // no tile falls meanwhile
    // A copy, so drawing from it leaves the run's own generator alone. The order matters: the next
    // wait is drawn first, then the text's index from 0 to 39.
    RandomGenerator expected = game->run().random().rng;
    const double next_wait = expected.randf_range(5.8, 8.6);
    const int64_t index = expected.randi_range(0, 39);
    frames(4.4);
    ASSERT_EQ(taunts().size(), 1u);
    EXPECT_EQ(taunts()[0]->label()->text(), QString(WaitTaunts::TEXTS[size_t(index)]));
    EXPECT_DOUBLE_EQ(game->run().next_wait_taunt(), next_wait);
    // Equal states show that the taunt took those two draws and no others.
    EXPECT_EQ(game->run().random().rng.state(), expected.state());
    // It keeps its place while the board is drawn again beneath it.
    const QPointF at = taunts()[0]->pos();
    screen()->render();
    ASSERT_EQ(taunts().size(), 1u);
    EXPECT_EQ(taunts()[0]->pos(), at);
}

TEST_F(GameScreenTest, TauntIsSkippedWithThirtySevenTilesAndOnlyTheWaitIsDrawn) {
    run_with({7, 6, 6, 6, 6, 6});
    game->apply(run_input::Tap{(tile(0, 0))->tile_id});
    game->apply(run_input::Tap{(tile(1, 0))->tile_id});
    hold_new_tiles();
    RandomGenerator expected = game->run().random().rng;
    const double next_wait = expected.randf_range(5.8, 8.6);
    frames(4.4);
    EXPECT_TRUE(taunts().empty());
    EXPECT_DOUBLE_EQ(game->run().next_wait_taunt(), next_wait);
    // Only the wait has been drawn from the copy, so a text index drawn for the skipped taunt
    // would make the states differ.
    EXPECT_EQ(game->run().random().rng.state(), expected.state());
}

TEST_F(GameScreenTest, BombBlastPlaysSeventeenDrawsPerTileInBoardOrder) {
    // A seed whose draws give one blast vector shorter than 32 units.
    const std::vector<std::pair<int, int>> picked = {{4, 1}, {0, 2}, {2, 0}};  // not in board order
    // Tries seeds until one of the three tiles gets a short vector, so that the replacement below
    // is really exercised.
    for (uint64_t seed = 1; seed < 400; ++seed) {
        run_with({4, 3, 2, 1, 3, 2});
        // Seeded after the board is built, so that nothing drawn while starting the run shifts the
        // sequence.
        game->run().arrange([&](RunSetup& s) { s.random.rng.seed(seed); });
        std::vector<TileRef> targets;
        for (auto [c, r] : picked) targets.push_back(tile(c, r));
        // Board order goes by column, then row. The draws must be dealt out in this order whatever
        // order the targets were picked in.
        std::vector<TileRef> in_order = {tile(0, 2), tile(2, 0), tile(4, 1)};

        RandomGenerator draw = game->run().random().rng;
        struct Expected {
            std::array<QPointF, 5> sparks;
            QPointF blast;
            bool replaced;
        };
        std::vector<Expected> expected;
        bool any_short = false;
        for (size_t t = 0; t < in_order.size(); ++t) {
            Expected e;
            for (auto& s : e.sparks) {
                // x goes into a variable first because C++ does not fix the order in which
                // function arguments are evaluated; two draws inside one call could swap x and y.
                const double x = draw.randf_range(-98, 98);
                s = QPointF(x, draw.randf_range(-115, 76));
            }
            const double bx = draw.randf_range(-72, 72);
            const double by = draw.randf_range(-88, 42);
            // A vector under 32 units would hardly move the tile, so a fixed one takes its place:
            // (10, −20) is about 22.4 long and becomes (52, −68), while (30, −20), about 36.1,
            // stays.
            e.replaced = std::hypot(bx, by) < 32.0;
            e.blast = e.replaced ? QPointF(52, -68) : QPointF(bx, by);
            any_short |= e.replaced;
            // Their values are not checked, but they must be drawn to keep the next tile's numbers
            // in step: 10 for the sparks, 2 for the blast and these 5 make 17.
            for (int i = 0; i < 5; ++i) draw.randf();  // four shakes and the spin
            expected.push_back(e);
        }
        if (!any_short) continue;

        // Taken before the event is shown, because the blast then moves these views.
        std::vector<QPointF> starts;
        for (const TileRef& t : in_order) starts.push_back(board()->view_for(t)->pos());
        // The blast as the run draws it (run/bomb_draws.h), handed to the screen as its event.
        std::vector<BombBlast> blasts;
        game->run().arrange([&](RunSetup& s) { blasts = BombDraws::blasts(s.board, targets, s.random.rng); });
        router->show_run_events({run_event::BombBlasted{blasts}});
        // Three tiles take 51 draws in all. The check comes after the event is shown, so it also
        // fails if the screen draws from the run's generator.
        EXPECT_EQ(game->run().random().rng.state(), draw.state());
        auto* blast = board()->findChild<BlastAnimation*>();
        ASSERT_NE(blast, nullptr);
        ASSERT_EQ(blast->views().size(), 3u);
        // Paused and set to a time by hand, so the positions do not depend on real time passing.
        blast->animation()->pause();
        blast->animation()->setCurrentTime(480);
        for (size_t t = 0; t < 3; ++t) {
            EXPECT_EQ(blast->views()[t]->tile(), in_order[t]);
            const QPointF centre =
                starts[t] + QPointF(board()->geometry().tile_size() / 2, board()->geometry().tile_size() / 2);
            for (int i = 0; i < 5; ++i) {
                // The sparks lie in one flat list, five to a tile: spark 3 of the third tile is at
                // 2 × 5 + 3 = 13.
                BlastSpark* spark = blast->sparks()[t * 5 + size_t(i)];
                spark->animation()->pause();
                spark->animation()->setCurrentTime(480);
                // A spark's position is its top left corner, hence 14 units back from the tile's
                // centre. At 480 ms it has covered its whole offset.
                EXPECT_NEAR(spark->x(), centre.x() - 14 + expected[t].sparks[size_t(i)].x(), 1e-6);
                EXPECT_NEAR(spark->y(), centre.y() - 14 + expected[t].sparks[size_t(i)].y(), 1e-6);
            }
        }
        // The tiles take longer than the sparks: their full displacement is checked at 660 ms.
        blast->animation()->setCurrentTime(660);
        for (size_t t = 0; t < 3; ++t) {
            EXPECT_NEAR(blast->views()[t]->x(), starts[t].x() + expected[t].blast.x(), 1e-6) << t;
            EXPECT_NEAR(blast->views()[t]->y(), starts[t].y() + expected[t].blast.y(), 1e-6) << t;
        }
        return;
    }
    // Without this, a run through all the seeds with no short vector would pass with nothing
    // checked.
    FAIL() << "no seed gave a short blast vector";
}

TEST_F(GameScreenTest, ATileDropCutsABurstShort) {
    run_with({2, 2});
    run_event::WordScored scored;
    scored.points = 100;
    router->show_run_events({run_event::Achievement{"ONE", "✦"}});
    router->show_run_events({scored});
    EXPECT_EQ(board()->effects().size(), 2u);
    // The new tile makes the board draw again, which removes both bursts and leaves four old tiles
    // and one new.
    spawn_next_tile();
    EXPECT_TRUE(board()->effects().empty());
    EXPECT_EQ(board()->tile_views().size(), 5u);
}

TEST_F(GameScreenTest, TheFirstDrawingBeforeLayoutComesOneFrameLaterAndOnce) {
    run_with({2, 1});
    // A width of 4 stands for a board not laid out yet: drawing must be put off, not done at a
    // useless size.
    board()->set_size({4, 897});
    screen()->render();
    screen()->render();
    EXPECT_TRUE(board()->tile_views().empty());
    board()->set_size({625, 897});
    game->frame_update(0.0);
    // Three views, not six: the two render calls left a single drawing for the next frame.
    EXPECT_EQ(board()->tile_views().size(), 3u);
    EXPECT_EQ(board()->tile_views()[0]->pos(), QPointF(7, 808));
}

TEST_F(GameScreenTest, WithTheGameScreenGoneNothingIsTouched) {
    run_with({2});
    // QPointer turns null when its object is deleted, so these show whether the screen and its
    // parts are really gone.
    const QPointer<BoardView> board_panel = screen()->board_panel;
    const QPointer<Label> score_label = screen()->score_label;
    const QPointer<GameScreen> game_screen = screen();
    game->show_home();
    // Leaving the screen only schedules the deletion; without this the pointers could still be set
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen());
    EXPECT_FALSE(game_screen);
    EXPECT_FALSE(board_panel);
    EXPECT_FALSE(score_label);
    // These events would redraw or open something on a game screen. With none on show they must
    // pass without effect.
    router->show_run_events({run_event::BoardChanged{}, run_event::HeaderChanged{}, run_event::LevelLook{},
                             run_event::Paused{}, run_event::Resumed{}, run_event::TutorialOpened{},
                             run_event::TutorialTurned{1}, run_event::TutorialClosed{}, run_event::FlushQuestion{}});
    game->hand_out_run_events();
    run_event::WordScored scored;
    scored.points = 10;
    // The same for events that carry data, with empty lists for the column and the blast.
    router->show_run_events({scored, run_event::WaitTaunt{"LATE"}, run_event::WordRefused{"late"},
                             run_event::Status{"LATE", ""}, run_event::LevelUp{game->run().level()},
                             run_event::Achievement{"X", "✦"}, run_event::ColumnCleared{{}},
                             run_event::BombBlasted{{}}});
    // Getting here without a crash is the result; there is no screen left to inspect.
    SUCCEED();
}
