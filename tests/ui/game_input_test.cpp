#include <gtest/gtest.h>

#include <QSignalSpy>

#include "game_screen_fixture.h"
#include "pointer.h"
#include "touch.h"
#include "ui/button.h"
#include "ui/canvas_view.h"

using namespace glimdrop;

namespace {

// Presses through a real window at a given size: the board must be hit where it is drawn.
struct InputTest : ::testing::TestWithParam<QSize>, test::GameScreenFixture {
    CanvasView view{&scene};
    InputTest() {
        router->attach(&view);
        view.resize(GetParam());
        view.show();
        view.refit();
        run_with({3, 2, 1, 0, 2, 1});
    }
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        test::press(view, at, button);
        test::release(view, at, button);
    }
};

}  // namespace

TEST_P(InputTest, APressOnATileTapsItOnce) {
    click(centre_of(1, 1));
    ASSERT_EQ(game->run().selected().size(), 1u);
    EXPECT_EQ(game->run().selected()[0], tile(1, 1));
    // A quick second press arrives as a double click: it is a press all the same.
    test::send_mouse(view, QEvent::MouseButtonDblClick, centre_of(1, 1));
    test::release(view, centre_of(1, 1));
    EXPECT_TRUE(game->run().selected().empty());
    click(centre_of(0, 2));
    click(centre_of(4, 0));
    ASSERT_EQ(game->run().selected().size(), 2u);
    EXPECT_EQ(game->run().selected()[1], tile(4, 0));
}

TEST_P(InputTest, GapsEmptySquaresOtherButtonsAndFallingTilesTakeNothing) {
    const QRectF square = board()->geometry().square(0, 0);
    click(board()->mapToScene(QPointF(square.right() + 3, square.center().y())));  // the gap between columns
    click(centre_of(3, 0));                                                        // an empty square
    click(centre_of(0, 0), Qt::RightButton);
    game->run().arrange([&](RunSetup& s) { s.board.edit(tile(2, 0)).falling = true; });
    click(centre_of(2, 0));
    EXPECT_TRUE(game->run().selected().empty());
    click(board()->mapToScene(QPointF(square.left() + 3, square.top() + 3)));  // just inside the corner
    EXPECT_EQ(game->run().selected().size(), 1u);
}

TEST_P(InputTest, ButtonsStillGetThePressAfterTheBoardHasSeenIt) {
    click(centre_of(0, 0));
    click(centre_of(1, 0));
    ASSERT_EQ(game->run().selected().size(), 2u);
    Button* clear = screen()->clear_button;
    click(clear->mapToScene(clear->boundingRect().center()));
    EXPECT_TRUE(game->run().selected().empty());
    EXPECT_TRUE(screen()->word_label->text().isEmpty());
}

TEST_P(InputTest, EveryFingerThatGoesDownTapsItsTileInTheOrderTheyLand) {
    test::Fingers fingers{view};
    // The second thumb lands before the first lifts: both tiles, first thumb's first.
    fingers.press(0, centre_of(0, 1));
    fingers.sequence().stationary(0).press(1, fingers.at(centre_of(4, 0)));
    fingers.sequence().release(0, fingers.at(centre_of(0, 1))).stationary(1);
    fingers.release(1, centre_of(4, 0));
    ASSERT_EQ(game->run().selected().size(), 2u);
    EXPECT_EQ(game->run().selected()[0], tile(0, 1));
    EXPECT_EQ(game->run().selected()[1], tile(4, 0));
    // Two landing in one event go in the event's order; a finger on a chosen tile takes it back,
    // as a click does.
    fingers.sequence().press(2, fingers.at(centre_of(2, 0))).press(3, fingers.at(centre_of(4, 0)));
    fingers.sequence().release(2, fingers.at(centre_of(2, 0))).release(3, fingers.at(centre_of(4, 0)));
    ASSERT_EQ(game->run().selected().size(), 2u);
    EXPECT_EQ(game->run().selected()[1], tile(2, 0));
    // A finger's moves and lift tap nothing more.
    fingers.press(6, centre_of(1, 0));
    fingers.move(6, centre_of(1, 1));
    fingers.release(6, centre_of(1, 1));
    ASSERT_EQ(game->run().selected().size(), 3u);
    EXPECT_EQ(game->run().selected()[2], tile(1, 0));
}

TEST_P(InputTest, ATapWithTheMousePressMadeOfItBehindTapsItsTileOnce) {
    test::Fingers fingers{view};
    fingers.press(0, centre_of(1, 1));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonPress, centre_of(1, 1));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonRelease, centre_of(1, 1));
    fingers.release(0, centre_of(1, 1));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonDblClick, centre_of(1, 1));
    ASSERT_EQ(game->run().selected().size(), 1u);
    EXPECT_EQ(game->run().selected()[0], tile(1, 1));
    // A finger on CLEAR presses the button behind the board's look at the press, as a click does.
    Button* clear = screen()->clear_button;
    fingers.tap(1, clear->mapToScene(clear->boundingRect().center()));
    EXPECT_TRUE(game->run().selected().empty());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, InputTest, ::testing::Values(QSize(360, 750), QSize(1280, 700)));
