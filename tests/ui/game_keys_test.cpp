#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "game_screen_fixture.h"
#include "ui/canvas_view.h"
#include "ui/label.h"

using namespace glimdrop;

namespace {

// Real key presses sent to the game's window, as the desktop sends them.
struct KeysTest : ::testing::Test, test::GameScreenFixture {
    CanvasView view{&scene};
    KeysTest() {
        router->attach(&view);
        view.resize(QSize(400, 830));
        view.show();
        view.refit();
        // Column 0: T E A; column 1: P S T; column 2: R O; column 3: N; column 4: E.
        run_with({3, 3, 2, 1, 1, 0}, "TEAPSTRONE");
        DictionaryService words = game->run().dictionary();
        words.valid_words.insert("tea");
        game->run().set_dictionary(std::move(words));
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&view, Qt::Key(k), modifiers); }
    void keys(const char* letters) {
        for (const char* c = letters; *c != '\0'; ++c) key(Qt::Key_A + (*c - 'A'));
    }
    TileList expected(std::initializer_list<std::pair<int, int>> squares) const {
        TileList tiles;
        for (auto [c, r] : squares) tiles.push_back(tile(c, r));
        return tiles;
    }
};

TEST_F(KeysTest, LettersPickTilesInBoardOrderAndEnterSubmitsTheWord) {
    keys("TEA");
    EXPECT_EQ(game->run().selected(), expected({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(screen()->word_label->text(), QStringLiteral("TEA"));

    const TileList word = game->run().selected();
    key(Qt::Key_Return);
    EXPECT_EQ(game->run().words_made(), 1);
    EXPECT_GT(game->run().score(), 0);
    EXPECT_TRUE(game->run().selected().empty());
    for (const TileRef& t : word) EXPECT_FALSE(game->run().board().contains(t));
    // While the word resolves, letters pick nothing: the tap's own guard holds.
    keys("P");
    EXPECT_TRUE(game->run().selected().empty());
    frames(3.0);
    ASSERT_FALSE(game->run().resolving_word());
    keys("P");
    EXPECT_EQ(game->run().selected().size(), 1u);
}

TEST_F(KeysTest, TheKeypadEnterSubmitsToo) {
    keys("TEA");
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(game->run().words_made(), 1);
}

TEST_F(KeysTest, ARepeatedLetterTakesTheNextFreeTileAndAPowerTileFirst) {
    keys("TT");
    EXPECT_EQ(game->run().selected(), expected({{0, 0}, {1, 2}}));
    // No third T: nothing happens, and the status line keeps what it said.
    key(Qt::Key_Return);
    const std::string status = game->run().status_text();
    ASSERT_FALSE(status.empty());
    keys("TZ");
    EXPECT_EQ(game->run().selected().size(), 2u);
    EXPECT_EQ(game->run().status_text(), status);

    key(Qt::Key_Escape);
    set_kind(tile(4, 0), TileType::BOMB);
    screen()->render();
    keys("E");
    EXPECT_EQ(game->run().selected(), expected({{4, 0}}));
}

TEST_F(KeysTest, BackspaceTakesOffTheLastTileAndEscapeClearsTheWord) {
    keys("SNOR");
    key(Qt::Key_Backspace);
    EXPECT_EQ(game->run().selected(), expected({{1, 1}, {3, 0}, {2, 1}}));
    EXPECT_FALSE(tile(2, 0)->selected);
    EXPECT_EQ(screen()->word_label->text(), QStringLiteral("SNO"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(game->run().selected().empty());
    EXPECT_FALSE(tile(1, 1)->selected);
    EXPECT_TRUE(screen()->word_label->text().isEmpty());
    // With nothing selected Backspace has nothing to take.
    key(Qt::Key_Backspace);
    EXPECT_TRUE(game->run().selected().empty());
}

TEST_F(KeysTest, SpacePausesAndResumesAndLettersWaitMeanwhile) {
    key(Qt::Key_Space);
    EXPECT_FALSE(game->run().running());
    EXPECT_TRUE(game->run().pause_menu_showing());
    ASSERT_TRUE(screen()->overlay);
    keys("TEA");
    key(Qt::Key_Return);
    EXPECT_TRUE(game->run().selected().empty());
    EXPECT_EQ(game->run().words_made(), 0);

    key(Qt::Key_Space);
    EXPECT_TRUE(game->run().running());
    EXPECT_FALSE(game->run().pause_menu_showing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen()->overlay);

    // On the pause menu P resumes as well; in play it is a letter.
    key(Qt::Key_Space);
    key(Qt::Key_P);
    EXPECT_TRUE(game->run().running());
    EXPECT_FALSE(game->run().pause_menu_showing());
    EXPECT_EQ(game->run().selected(), TileList{});
    keys("P");
    EXPECT_EQ(game->run().selected(), expected({{1, 0}}));
    EXPECT_TRUE(game->run().running());
}

TEST_F(KeysTest, NothingUnderTheTutorialOrAfterTheRun) {
    // The same board in a run of a player who has not seen the tutorial: it opens with it.
    game->saves.record_for_fixtures()["tutorial_complete"] = false;
    run_with({3, 3, 2, 1, 1, 0}, "TEAPSTRONE");
    ASSERT_TRUE(game->run().tutorial_showing());
    for (int k : {int(Qt::Key_T), int(Qt::Key_Space), int(Qt::Key_P), int(Qt::Key_Return), int(Qt::Key_Tab)}) key(k);
    EXPECT_TRUE(game->run().tutorial_showing());
    EXPECT_FALSE(game->run().pause_menu_showing());
    EXPECT_TRUE(game->run().selected().empty());

    game->show_home();
    key(Qt::Key_Space);
    keys("T");
    EXPECT_FALSE(game->run().running());
    EXPECT_FALSE(game->run().pause_menu_showing());
    EXPECT_TRUE(game->run().selected().empty());
}

TEST_F(KeysTest, HeldKeysAndShortcutsPickNothing) {
    key(Qt::Key_T, Qt::ControlModifier);
    key(Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(game->run().selected().empty());
    // A held letter picks once; a held Backspace keeps taking letters off.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t", true);
    keys("T");
    QApplication::sendEvent(&view, &held);
    EXPECT_EQ(game->run().selected().size(), 1u);
    keys("EA");
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&view, &back);
    QApplication::sendEvent(&view, &back);
    EXPECT_EQ(game->run().selected(), expected({{0, 0}}));
    // Space held down does not flicker the pause menu.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&view, &space);
    EXPECT_TRUE(game->run().running());
}

TEST_F(KeysTest, TabPlaysAWordSparkOnTheBoard) {
    const std::string status = game->run().status_text();
    key(Qt::Key_Tab);
    EXPECT_EQ(game->run().status_text(), status);
    set_kind(tile(3, 0), TileType::WORD_SPARK);
    screen()->render();
    // The N of the spark is not picked by its letter.
    keys("N");
    EXPECT_TRUE(game->run().selected().empty());
    // The word list is not loaded: the spark finds no five-letter word and says so, as a tap does.
    key(Qt::Key_Tab);
    EXPECT_EQ(game->run().status_text(), "✦ WORD SPARK NEEDS A 5-LETTER WORD");
}

}  // namespace
