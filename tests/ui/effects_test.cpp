/*
 * Checks the board's short-lived effects: the score, level and achievement bursts, the waiting
 * card, the bomb blast with its sparks, the column lift and the shake of the word line. Most tests
 * build an effect over a small filled board, hold its animation still and set its clock to chosen
 * moments, so that place, scale, turn and opacity can be read without waiting for real time. Texts
 * and styles come from static functions and are tested without a board. The last test runs the
 * effects again under the shared ReducedMotion switch, which it turns off again at its end.
 */
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QSignalSpy>
#include <cmath>

#include "board_fixture.h"
#include "ui/achievement_burst.h"
#include "ui/blast_animation.h"
#include "ui/blast_spark.h"
#include "ui/board_view.h"
#include "ui/column_clear_lift.h"
#include "ui/label.h"
#include "ui/level_burst.h"
#include "ui/palette.h"
#include "ui/reduced_motion.h"
#include "ui/score_burst.h"
#include "ui/tile_view.h"
#include "ui/wait_taunt.h"
#include "ui/word_shake.h"

using namespace glimdrop;

namespace {

// Three "A" tiles in each of the six columns, 18 in all. The redraw gives them the views that the
// blast and the lift look up and animate.
struct EffectsFixture : test::BoardFixture {
    EffectsFixture() {
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 3; ++r) tiles.place("A", c);
        board->redraw(tiles, -1);
    }
    // Poses an effect `seconds` into its run.
    static void pose(QAbstractAnimation* a, double seconds) {
        // Paused first so that the animation's own clock cannot move on; setCurrentTime then
        // applies the values of that moment at once.
        a->pause();
        // Rounded, not cut off: a sum such as 0.35 + 0.38 times 1000 can land just below the whole
        // number, and a plain cast would lose a millisecond.
        a->setCurrentTime(int(std::lround(seconds * 1000)));
    }
};

}  // namespace

TEST(ScoreBurstText, TheFirstThatAppliesWins) {
    struct Case {
        int64_t points;
        bool double_word, long_word, bomb;
        int64_t count;
        const char* text;
        const char* color;
        double size;
    };
    // The order is bomb, then double word, then long word, then plain points. With 500 points, a
    // double word and a bomb of 3 tiles the text is the blast's and the points are not shown at
    // all.
    const Case cases[] = {
        {80, false, false, false, 0, "+80", "#f7fbff", 38},
        {240, false, true, false, 0, "AMAZING!\n+240", "#f7fbff", 38},
        {500, true, true, false, 0, "★ SCORE BOOST! ★\n+500", "#ffd166", 42},
        {500, true, false, true, 3, "💣 BLAST!\n3 TILES", "#ff9f43", 42},  // the blast beats the boost
        {60, false, false, true, 0, "💣 BLAST!\n0 TILES", "#ff9f43", 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreBurst::text_for(c.points, c.double_word, c.long_word, c.bomb, c.count),
                  QString::fromUtf8(c.text));
        // The style takes no long_word: "AMAZING!" changes the text but keeps the plain colour and
        // the size 38.
        const TextStyle s = ScoreBurst::style_for(c.double_word, c.bomb);
        EXPECT_EQ(s.color, QColor(c.color)) << c.text;
        EXPECT_EQ(s.size, c.size) << c.text;
        EXPECT_EQ(s.shadow, QColor("#152238"));
        EXPECT_EQ(s.shadow_offset, QPointF(3, 4));
    }
}

TEST(BurstTexts, LevelAndAchievementLines) {
    EXPECT_EQ(LevelBurst::text_for(3, "💣 BOMB TILE"), QString::fromUtf8("LEVEL 3\nUNLOCKED: 💣 BOMB TILE"));
    // With nothing unlocked the second line falls back to the faster fall.
    EXPECT_EQ(LevelBurst::text_for(6, ""), QStringLiteral("LEVEL 6\nFASTER FALL"));
    EXPECT_EQ(AchievementBurst::text_for("WORDSMITH", "🏆"), QString::fromUtf8("🏆  ACHIEVEMENT UNLOCKED!\nWORDSMITH"));
}

// The effects are made with new and never deleted here, because each one discards itself when its
// animation ends.
TEST_F(EffectsFixture, BurstsRunTheirCourseAndAreDiscarded) {
    auto* score = new ScoreBurst(board, 100, false, false, false, 0);
    auto* level = new LevelBurst(board, 2, "❄ FREEZE TILE");
    auto* prize = new AchievementBurst(board, "FIRST WORD", "✦");
    auto* taunt = new WaitTaunt(root, board, "YOUR MOVE.");
    EXPECT_EQ(score->animation()->totalDuration(), 1850);
    EXPECT_EQ(level->animation()->totalDuration(), 1300);
    EXPECT_EQ(prize->animation()->totalDuration(), 2100);
    EXPECT_EQ(taunt->animation()->totalDuration(), 2850);
    for (QGraphicsObject* item : std::initializer_list<QGraphicsObject*>{score, level, prize, taunt}) {
        EXPECT_EQ(item->opacity(), 0.0);
        // Accepting no button lets a press go through the card to the board beneath.
        EXPECT_EQ(item->acceptedMouseButtons(), Qt::NoButton);
    }
    // The level and achievement bursts hang in a layer item, and it is the layer that carries the
    // height. The taunt is a direct child of root and has its own.
    EXPECT_EQ(level->parentItem()->zValue(), 11);
    EXPECT_EQ(prize->parentItem()->zValue(), 20);
    EXPECT_EQ(taunt->parentItem(), root);
    EXPECT_EQ(taunt->zValue(), 30);

    // A QPointer turns null when its object is destroyed, which makes the deletion visible without
    // touching freed memory.
    QPointer<QGraphicsObject> gone[] = {score, level, prize, taunt};
    for (auto* a : {score->animation(), level->animation(), prize->animation(), taunt->animation()})
        a->setCurrentTime(a->totalDuration());
    // The effects are deleted by a posted event, and no event loop runs here to deliver it, so it
    // is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto& p : gone) EXPECT_TRUE(p.isNull());
}

TEST_F(EffectsFixture, ScoreBurstPopsThenRisesToTheTop) {
    auto* burst = new ScoreBurst(board, 100, false, false, false, 0);
    // The board is 625 wide and 897 high, so the burst starts at y = 394.68 and spans the full
    // width. Its transform origin is its own middle, which makes it grow evenly to all sides.
    EXPECT_EQ(burst->pos(), QPointF(0, 0.44 * 897));
    EXPECT_EQ(burst->size(), QSizeF(625, 130));
    EXPECT_EQ(burst->transformOriginPoint(), QPointF(312.5, 65));
    EXPECT_DOUBLE_EQ(burst->scale(), 0.65);
    pose(burst->animation(), 0.12);
    EXPECT_DOUBLE_EQ(burst->opacity(), 1.0);
    // The pop ends here and the rise has not begun: the scale is full while y is still the
    // starting one.
    pose(burst->animation(), 0.30);
    EXPECT_DOUBLE_EQ(burst->scale(), 1.0);
    EXPECT_DOUBLE_EQ(burst->y(), 0.44 * 897);
    pose(burst->animation(), 1.05);
    EXPECT_DOUBLE_EQ(burst->y(), 16.0);
    pose(burst->animation(), 1.45);
    EXPECT_DOUBLE_EQ(burst->opacity(), 1.0);
    pose(burst->animation(), 1.65);
    // The fade runs from 1.45 s to the end at 1.85 s, so 1.65 s is half way.
    EXPECT_NEAR(burst->opacity(), 0.5, 1e-9);
}

TEST_F(EffectsFixture, WaitTauntSitsOverTheBoardAndDriftsUp) {
    auto* taunt = new WaitTaunt(root, board, "RISKY.");
    // Measured in root's coordinates, since the taunt is not a child of the board: the board's
    // corner (22, 200) plus an inset of 22 and 38% of its height, which gives (44, 540.86).
    const QPointF at(22 + 22, 200 + 0.38 * 897);
    EXPECT_EQ(taunt->pos(), at);
    EXPECT_EQ(taunt->size(), QSizeF(625 - 44, 86));
    EXPECT_EQ(taunt->label()->text(), QStringLiteral("RISKY."));
    pose(taunt->animation(), 0.22);
    EXPECT_DOUBLE_EQ(taunt->opacity(), 1.0);
    pose(taunt->animation(), 2.37);
    EXPECT_DOUBLE_EQ(taunt->opacity(), 1.0);
    pose(taunt->animation(), 2.85);
    EXPECT_DOUBLE_EQ(taunt->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(taunt->y(), at.y() - 54);
    // A board redraw leaves the card alone.
    QPointer<WaitTaunt> alive(taunt);
    board->redraw(tiles, -1);
    EXPECT_FALSE(alive.isNull());
}

TEST_F(EffectsFixture, AchievementCardsPileUpAtOnePlace) {
    auto* first = new AchievementBurst(board, "ONE", "✦");
    auto* second = new AchievementBurst(board, "TWO", "★");
    EXPECT_EQ(first->pos(), second->pos());
    EXPECT_EQ(first->pos(), QPointF(24, 0.22 * 897));
    EXPECT_EQ(first->size(), QSizeF(625 - 48, 128));
    EXPECT_GT(second->zValue() + 0.0, -1.0);
    // By 0.73 s the card has risen its full 46, from 197.34 to 151.34.
    pose(second->animation(), 0.35 + 0.38);
    EXPECT_DOUBLE_EQ(second->y(), 0.22 * 897 - 46);
}

TEST_F(EffectsFixture, BombBlastPlaysTheDrawnMovementsInBoardOrder) {
    const auto all = tiles.all_tiles();
    // Given out of board order, as the target choice may give them.
    BombBlast late, early;
    // Index 7 comes after index 2 in the board's order, yet the blast is given this one first.
    late.tile = all[7];
    early.tile = all[2];
    for (int i = 0; i < 5; ++i) {
        late.sparks[size_t(i)] = {10.0 * i, -5.0 * i};
        early.sparks[size_t(i)] = {-8.0 * i, 6.0 * i};
    }
    early.blast_x = 40, early.blast_y = -60;
    early.shake = {3, -4, 5, -6};
    early.rotation = 1.2;
    late.blast_x = 52, late.blast_y = -68;
    BlastAnimation blast(board, {late, early});
    ASSERT_EQ(blast.views().size(), 2u);
    // The views are in the board's order and not in the order given; the sparks follow the same
    // order, five for each tile.
    EXPECT_EQ(blast.views()[0]->tile(), early.tile);
    EXPECT_EQ(blast.views()[1]->tile(), late.tile);
    ASSERT_EQ(blast.sparks().size(), 10u);

    TileView* view = blast.views()[0];
    const QPointF start = view->pos();
    // A tile is 82 square and a spark 28 square, so their middles lie 41 and 14 in from the
    // corner.
    const QPointF centre = start + QPointF(41, 41);
    // Spark i of the first tile in the board's order starts centred on its tile.
    EXPECT_EQ(blast.sparks()[0]->pos(), centre - QPointF(14, 14));
    EXPECT_EQ(blast.sparks()[0]->text(), QStringLiteral("✦"));
    EXPECT_EQ(blast.sparks()[1]->text(), QStringLiteral("•"));
    EXPECT_EQ(blast.sparks()[1]->parentItem()->zValue(), 16);

    // The four shake offsets are reached in steps of 45 ms: the first, 3, at 0.045 s and the
    // fourth, -6, at 0.18 s. By 0.22 s the tile is back at its start.
    pose(blast.animation(), 0.045);
    EXPECT_DOUBLE_EQ(view->x(), start.x() + 3);
    pose(blast.animation(), 0.18);
    EXPECT_DOUBLE_EQ(view->x(), start.x() - 6);
    pose(blast.animation(), 0.22);
    EXPECT_DOUBLE_EQ(view->x(), start.x());
    pose(blast.animation(), 0.32);
    EXPECT_DOUBLE_EQ(view->scale(), 1.18);
    EXPECT_EQ(view->tint(), BlastAnimation::GLOW);
    pose(blast.animation(), 0.66);
    EXPECT_EQ(view->pos(), start + QPointF(40, -60));
    EXPECT_DOUBLE_EQ(view->scale(), 0.18);
    // The blast's rotation is in radians and the item's in degrees, so 1.2 becomes about 68.75.
    EXPECT_NEAR(view->rotation(), 1.2 * 180 / M_PI, 1e-9);
    EXPECT_DOUBLE_EQ(view->opacity(), 0.0);
    EXPECT_EQ(view->transformOriginPoint(), QPointF(0, 0));
    EXPECT_EQ(blast.animation()->totalDuration(), 660);
}

TEST_F(EffectsFixture, SparksFlyTheirDirectionShrinkAndFade) {
    // Takes the spark's index, the centre it starts from and the way it flies. Less half its size,
    // (100, 100) puts its corner at (86, 86), and the flight of (-50, 40) ends at (36, 126).
    auto* spark = new BlastSpark(board, 2, QPointF(100, 100), QPointF(-50, 40));
    EXPECT_EQ(spark->pos(), QPointF(86, 86));
    EXPECT_EQ(spark->size(), QSizeF(28, 28));
    EXPECT_EQ(spark->style().color, Palette::GOLD);
    // The index picks the look: 2 is gold, 3 is orange.
    EXPECT_EQ(BlastSpark::style_for(3).color, Palette::ORANGE);
    EXPECT_EQ(BlastSpark::style_for(3).size, 16);
    EXPECT_EQ(BlastSpark::style_for(0).outline_color, QColor("#572a16"));
    pose(spark->animation(), 0.48);
    EXPECT_EQ(spark->pos(), QPointF(36, 126));
    EXPECT_DOUBLE_EQ(spark->scale(), 0.25);
    // The flight is over at 0.48 s with the spark still fully visible, which leaves the last 180
    // ms for the fade.
    EXPECT_DOUBLE_EQ(spark->opacity(), 1.0);
    EXPECT_EQ(spark->animation()->totalDuration(), 660);
}

TEST_F(EffectsFixture, ColumnClearLiftsOnlyItsTargets) {
    const TileList column = tiles.columns[3];
    ColumnClearLift lift(board, column);
    ASSERT_EQ(lift.views().size(), 3u);
    TileView* view = lift.views()[0];
    const double y = view->y();
    pose(lift.animation(), 0.1);
    EXPECT_EQ(view->tint(), ColumnClearLift::GLOW);
    pose(lift.animation(), 0.42);
    EXPECT_DOUBLE_EQ(view->y(), y - 74);
    EXPECT_DOUBLE_EQ(view->scale(), 0.3);
    EXPECT_DOUBLE_EQ(view->opacity(), 0.0);
    // A tile of the neighbouring column must come through untouched.
    EXPECT_DOUBLE_EQ(board->view_for(tiles.columns[2][0])->opacity(), 1.0);
}

TEST_F(EffectsFixture, BlastOfTilesWithoutViewsAnimatesNothing) {
    BombBlast stray;
    // This tile was never placed on the board, so it has no view. The blast must leave it out
    // together with its sparks.
    stray.tile = std::make_shared<WordTileData>(99, "Z", 0, 0);
    BlastAnimation blast(board, {stray});
    EXPECT_TRUE(blast.views().empty());
    EXPECT_TRUE(blast.sparks().empty());
}

TEST(WordShakeTest, RightThenLeftAndNoStepBack) {
    Label line("CAT");
    // A start other than zero shows that the shake is relative to where the line stands: 100 goes
    // to 110 and then to 90.
    line.setX(100);
    QAbstractAnimation* shake = WordShake::start(&line);
    shake->pause();
    shake->setCurrentTime(60);
    EXPECT_DOUBLE_EQ(line.x(), 110);
    shake->setCurrentTime(120);
    EXPECT_DOUBLE_EQ(line.x(), 90);
    // The shake ends at the left position, so the animation itself does not bring the line back to
    // 100.
    EXPECT_EQ(shake->totalDuration(), 120);
}

TEST_F(EffectsFixture, WithReducedMotionEveryEffectFadesWhereItIsForItsWholeLength) {
    ReducedMotion::set(true);
    const auto all = tiles.all_tiles();
    BombBlast blasted;
    blasted.tile = all[4];
    // The offsets run from (60, -70) to (-20, -34) and none is zero, so a spark that still flew
    // would be caught.
    for (int i = 0; i < 5; ++i) blasted.sparks[size_t(i)] = {60.0 - 20 * i, -70.0 + 9 * i};
    blasted.blast_x = 52, blasted.blast_y = -68;
    blasted.shake = {7, -8, 9, -6};
    blasted.rotation = 1.4;
    BlastAnimation blast(board, {blasted});
    ColumnClearLift lift(board, tiles.columns[3]);
    Label line("CAT");
    line.setX(100);
    QAbstractAnimation* shake = WordShake::start(&line);
    shake->pause();
    struct Effect {
        const char* name;
        QGraphicsObject* item;
        QAbstractAnimation* animation;
        int duration_ms;  // as with full motion: no rule's timing changes
    };
    auto* score = new ScoreBurst(board, 900, true, false, false, 0);
    auto* prize = new AchievementBurst(board, "FIRST WORD", "✦");
    auto* level = new LevelBurst(board, 3, "💣 BOMB TILE");
    auto* taunt = new WaitTaunt(root, board, "RISKY.");
    std::vector<Effect> effects = {
        {"score burst", score, score->animation(), 1850},
        {"achievement burst", prize, prize->animation(), 2100},
        {"level burst", level, level->animation(), 1300},
        {"waiting taunt", taunt, taunt->animation(), 2850},
    };
    ASSERT_EQ(blast.views().size(), 1u);
    ASSERT_EQ(lift.views().size(), 3u);
    effects.push_back({"blasted tile", blast.views()[0], blast.animation(), 660});
    for (BlastSpark* spark : blast.sparks()) effects.push_back({"spark", spark, spark->animation(), 660});
    // One animation moves the whole column, so its third tile stands for the rest.
    effects.push_back({"lifted tile", lift.views()[2], lift.animation(), 420});
    effects.push_back({"word line", &line, shake, 120});

    struct Pose {
        QPointF pos;
        double scale, rotation;
    };
    std::vector<Pose> start;
    // The starting poses are recorded before the clocks are moved, as the loop below compares
    // every moment with them.
    for (const Effect& e : effects) {
        ASSERT_NE(e.animation, nullptr) << e.name;
        EXPECT_EQ(e.animation->totalDuration(), e.duration_ms) << e.name;
        start.push_back({e.item->pos(), e.item->scale(), e.item->rotation()});
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        const Effect& e = effects[i];
        double brightest = 0;
        // Each duration is a multiple of 10, so the last step is exactly the end and the opacity
        // read after the loop is the final one. Finished bursts are still there to read, because
        // their deletion waits for a posted event.
        for (int ms = 0; ms <= e.animation->totalDuration(); ms += 10) {
            pose(e.animation, ms / 1000.0);
            EXPECT_EQ(e.item->pos(), start[i].pos) << e.name << " at " << ms << " ms";
            EXPECT_DOUBLE_EQ(e.item->scale(), start[i].scale) << e.name << " at " << ms << " ms";
            EXPECT_DOUBLE_EQ(e.item->rotation(), start[i].rotation) << e.name << " at " << ms << " ms";
            brightest = std::max(brightest, e.item->opacity());
        }
        // The word line is left out because it is not a passing card: it only has to stay in
        // place.
        if (e.item != &line) {
            // Still seen, and gone at its end, as before.
            EXPECT_DOUBLE_EQ(brightest, 1.0) << e.name;
            EXPECT_DOUBLE_EQ(e.item->opacity(), 0.0) << e.name;
        }
    }
    // The switch is static and would otherwise stay on for tests that run later in the same
    // process.
    ReducedMotion::set(false);
}
