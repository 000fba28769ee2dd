/*
 * Checks how the board view draws a set of tiles: its colours by level, the place of each tile's
 * view, the drop of the newest tile and the effects above it. Each test fills the fixture's board
 * and calls redraw, which takes the tiles and the id of the tile that should drop. A redraw also
 * starts the drop again and removes running effects.
 */
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QPropertyAnimation>

#include "board_fixture.h"
#include "ui/board_view.h"
#include "ui/palette.h"
#include "ui/score_burst.h"
#include "ui/tile_view.h"

using namespace glimdrop;

namespace {

struct BoardFixture : test::BoardFixture {
    TileRef add(int column, const std::string& letter = "A") { return tiles.place(letter, column); }
};

}  // namespace

TEST(BoardTheme, BandsComeRoundEveryNineLevelsAndTheAuroraWins) {
    struct Case {
        int64_t level;
        int band;
    };
    // Each band lasts three levels: for level 13, (13 - 1) / 3 = 4, and 4 modulo 3 is band 1.
    const Case cases[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 0}, {13, 1}, {16, 2}, {19, 0}};
    for (const Case& c : cases) EXPECT_EQ(BoardView::band(c.level), c.band) << c.level;

    EXPECT_EQ(BoardView::theme_look(4, false).fill, Palette::rgba(0.13, 0.06, 0.25, 0.68));
    EXPECT_EQ(BoardView::theme_look(7, false).border, Palette::rgba(0.22, 0.88, 0.82, 0.72));
    EXPECT_EQ(BoardView::theme_look(10, false).fill, Palette::rgba(0.04, 0.1, 0.2, 0.65));
    // One level from each of the three bands, all of which must give the same aurora look.
    for (int64_t level : {1, 5, 8}) {
        const StyleBox aurora = BoardView::theme_look(level, true);
        EXPECT_EQ(aurora.fill, Palette::rgba(0.05, 0.19, 0.26, 0.76));
        EXPECT_EQ(aurora.border, Palette::rgba(0.28, 0.96, 0.78, 0.86));
        EXPECT_EQ(aurora.radius, 22);
        EXPECT_EQ(aurora.border_width, 2);
    }
}

TEST_F(BoardFixture, RedrawPlacesOneViewPerTileInBoardOrder) {
    add(2, "C");
    add(0, "A");
    add(0, "B");
    add(5, "D");
    board->redraw(tiles, -1);
    const auto views = board->tile_views();
    ASSERT_EQ(views.size(), 4u);
    const auto order = tiles.all_tiles();
    // The tiles were placed as C, A, B, D, but the views follow the board's order A, B, C, D.
    for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->tile(), order[i]);
    EXPECT_EQ(views[0]->pos(), QPointF(7, 808));
    EXPECT_EQ(views[1]->pos(), QPointF(7, 808 - 89));
    EXPECT_EQ(views[3]->pos(), QPointF(452, 808));
    EXPECT_EQ(views[3]->size(), QSizeF(82, 82));
    // The views accept no button, so a press passes through them to the board below.
    for (TileView* v : views) EXPECT_EQ(v->acceptedMouseButtons(), Qt::NoButton);
}

TEST_F(BoardFixture, TheNewestTileDropsInFromAboveAndEveryRedrawRestartsIt) {
    add(1);
    TileRef fresh = add(1);
    tiles.edit(fresh).falling = true;
    board->redraw(tiles, fresh->tile_id);
    auto* drop = qobject_cast<QPropertyAnimation*>(board->drop_animation());
    ASSERT_NE(drop, nullptr);
    TileView* view = board->view_for(fresh);
    EXPECT_EQ(drop->targetObject(), view);
    EXPECT_EQ(drop->duration(), 300);
    EXPECT_EQ(drop->easingCurve().type(), QEasingCurve::InQuad);
    // The drop starts one tile height above the board's top edge.
    EXPECT_DOUBLE_EQ(view->y(), -82.0);
    // Jumps to the end of the animation, so the test needs no event loop.
    drop->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(view->y(), 808.0 - 89.0);
    EXPECT_DOUBLE_EQ(board->view_for(tiles.columns[1][0])->y(), 808.0);

    board->redraw(tiles, fresh->tile_id);
    EXPECT_DOUBLE_EQ(board->view_for(fresh)->y(), -82.0);
    // The tile is still marked as falling, but -1 names no tile to drop, so it is drawn at rest.
    board->redraw(tiles, -1);
    EXPECT_DOUBLE_EQ(board->view_for(fresh)->y(), 808.0 - 89.0);
}

TEST_F(BoardFixture, EffectsPlayInLayersOverTheScreenAndGoWithTheNextRedraw) {
    add(0);
    board->redraw(tiles, -1);
    auto* burst = new ScoreBurst(board, 120, false, false, false, 0);
    EXPECT_EQ(burst->parentItem()->zValue(), 10);
    // The layer sits on the screen's top level, over the board, in the board's units.
    EXPECT_EQ(burst->parentItem()->parentItem(), root);
    // The layer has the board's own offset, so an effect can use board coordinates.
    EXPECT_EQ(burst->parentItem()->pos(), QPointF(22, 200));
    EXPECT_EQ(board->effects().size(), 1u);
    QPointer<ScoreBurst> alive(burst);
    board->redraw(tiles, -1);
    // The pointer clears itself when the burst is destroyed, so this shows that redraw deletes it
    // at once.
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(board->effects().empty());
}
