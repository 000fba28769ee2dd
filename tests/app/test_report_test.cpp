/*
 * Checks the JSON report that lets a test outside the game find tiles and buttons on the screen.
 * The fixture shows a real game screen in a window and lays out a known board. One test feeds the
 * reported coordinates back as mouse events through the view, so they pass through the same
 * mapping as a player's press, and reads the outcome from the run. The others change the game,
 * have the report written, and read the file back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>

#include "../ui/game_screen_fixture.h"
#include "app/test_report.h"
#include "ui/canvas_view.h"
#include "../session/press_pause.h"

using namespace glimdrop;

namespace {

// The report a window test reads the screen from, over a real screen in a letterboxed window:
// where it says a tile is, a press there must tap that very tile.
struct TestReportTest : ::testing::Test, test::GameScreenFixture {
    // The scene, the folder and the game come from the base fixture, which is built before these
    // members. The view must stay above the report, which is given it on construction.
    CanvasView view{&scene};
    TestReport report{dir.filePath("report.json"), view, *game};
    TestReportTest() {
        router->attach(&view);
        view.resize(900, 700);
        view.show();
        view.refit();
        // The numbers are the heights of the six columns, and the letters fill them in turn: T E
        // A, S R, Q, none, N I, L. That makes nine tiles, with T at tile(0, 0) and Q at tile(2,
        // 0).
        run_with({3, 2, 1, 0, 2, 1}, "TEASRQNIL");
    }
    // Sends a press and a release at a point in viewport coordinates, the ones the report gives.
    // sendEvent returns only after the event is handled, so the selection can be checked at once.
    void press_at(int x, int y) {
        const QPoint local(x, y);
        QMouseEvent event(QEvent::MouseButtonPress, local, view.viewport()->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        QMouseEvent release(QEvent::MouseButtonRelease, local, view.viewport()->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &release);
    }
    QJsonObject written() const {
        QFile file(dir.filePath("report.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
};

}  // namespace

TEST_F(TestReportTest, APressWhereItSaysATileIsTapsThatTile) {
    const QJsonArray tiles = report.snapshot()["tiles"].toArray();
    ASSERT_EQ(tiles.size(), 9);
    for (const QJsonValue& value : tiles) {
        const QJsonObject t = value.toObject();
        const TileRef expected = tile(t["column"].toInt(), t["row"].toInt());
        EXPECT_EQ(t["letter"].toString().toStdString(), expected->letter);
        press_at(t["x"].toInt(), t["y"].toInt());
        ASSERT_EQ(game->run().selected().size(), 1u) << t["letter"].toString().toStdString();
        EXPECT_EQ(game->run().selected()[0], expected);
        // A second press on the same tile takes it back, so the next tile again starts from an
        // empty selection and the size of 1 stays a fair test.
        press_at(t["x"].toInt(), t["y"].toInt());
        EXPECT_TRUE(game->run().selected().empty());
    }
}

TEST_F(TestReportTest, TheFileFollowsTheRunAndNamesTheButtonsOnShow) {
    ASSERT_TRUE(report.write_if_changed());
    QJsonObject first = written();
    EXPECT_TRUE(first["run"].toObject()["running"].toBool());
    EXPECT_EQ(first["run"].toObject()["selected_word"].toString(), QString());
    EXPECT_EQ(first["window"].toObject()["width"].toInt(), 900);
    bool submit_shown = false;
    for (const QJsonValue& b : first["buttons"].toArray())
        for (const QJsonValue& text : b.toObject()["texts"].toArray())
            submit_shown = submit_shown || text.toString().contains("SUBMIT WORD");
    EXPECT_TRUE(submit_shown);

    // Tap T, then QU: the file says so, QU in its two letters.
    game->apply(run_input::Tap{(tile(0, 0))->tile_id});
    game->apply(run_input::Tap{(tile(2, 0))->tile_id});
    ASSERT_TRUE(report.write_if_changed());
    const QJsonObject run = written()["run"].toObject();
    // Two tiles give three letters, in lower case, because the Q tile counts as "qu". The selected
    // tiles are therefore counted separately below, and there are 2.
    EXPECT_EQ(run["selected_word"].toString(), QStringLiteral("tqu"));
    int selected = 0;
    for (const QJsonValue& t : written()["tiles"].toArray()) selected += t.toObject()["selected"].toBool() ? 1 : 0;
    EXPECT_EQ(selected, 2);

    glimdrop::testing::press_pause(*game);
    ASSERT_TRUE(report.write_if_changed());
    EXPECT_TRUE(written()["run"].toObject()["paused"].toBool());
}

// The parent folders don't exist, so the file can't be opened; the caller learns of it through the
// false return.
TEST_F(TestReportTest, AFolderThatCannotBeWrittenIsAFailureNotACrash) {
    TestReport nowhere(dir.filePath("missing/folder/report.json"), view, *game);
    EXPECT_FALSE(nowhere.write_if_changed());
}
