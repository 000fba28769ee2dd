#pragma once

// A board view placed as on the game screen, on an offscreen scene, with a board of tiles to draw.
#include <gtest/gtest.h>

#include <QGraphicsScene>

#include "run/board_manager.h"
#include "ui/board_view.h"

namespace glimdrop::test {

struct BoardFixture : ::testing::Test {
    QGraphicsScene scene{0, 0, 720, 1500};
    UiItem* root = new UiItem;
    BoardView* board = new BoardView(root);
    BoardManager tiles;

    BoardFixture() {
        scene.addItem(root);
        root->set_size({720, 1500});
        board->set_geometry(QRectF(22, 200, 625, 897));
    }
};

}  // namespace glimdrop::test
