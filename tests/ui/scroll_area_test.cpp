#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>

#include "pointer.h"
#include "touch.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/canvas_view.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/scroll_area.h"

using namespace glimdrop;

namespace {

// A home screen with more cards than fit, in a window at half the canvas's size.
struct ScrollFixture : ::testing::Test {
    QGraphicsScene scene{0, 0, 720, 1500};
    UiItem* root = new UiItem;
    ScreenKit kit{root, [](const QString&) { return QString(); }};
    CanvasView view{&scene};
    ScrollArea* area = nullptr;
    std::vector<Button*> cards;

    ScrollFixture() {
        scene.addItem(root);
        root->set_size({720, 1500});
        BoxLayout* column = kit._home_container();
        for (int i = 0; i < 14; ++i)
            cards.push_back(
                column->add(kit._make_home_action("★", QString("CARD %1").arg(i), "detail", Palette::back_card())));
        area = dynamic_cast<ScrollArea*>(column->parentItem());
        view.resize(360, 750);
        view.show();
    }
    QPointF centre(Button* b) const { return b->mapToScene(b->boundingRect().center()); }
    // Every card's clicks, together.
    int clicks = 0;
    void count_clicks() {
        for (Button* card : cards) QObject::connect(card, &Button::clicked, [this] { ++clicks; });
    }
    void frames(double seconds) {
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) area->advance(1.0 / 60);
    }
    // A finger drags from `from` by `step` a frame for `count` frames, and lifts where it is.
    QPointF drag(int id, QPointF from, QPointF step, int count) {
        test::Fingers fingers{view};
        fingers.press(id, from);
        QPointF at = from;
        for (int i = 0; i < count; ++i) {
            at += step;
            fingers.move(id, at);
            area->advance(1.0 / 60);
        }
        fingers.release(id, at);
        return at;
    }
};

}  // namespace

TEST_F(ScrollFixture, ContentIsAsTallAsItsRowsAndTheBarShowsWhenNeeded) {
    ASSERT_NE(area, nullptr);
    EXPECT_DOUBLE_EQ(area->content()->height(), 14 * 108 + 13 * 14);
    EXPECT_TRUE(area->scroll_bar_shown());
    EXPECT_DOUBLE_EQ(area->max_scroll(), 14 * 108 + 13 * 14 - 1464);
}

TEST_F(ScrollFixture, AShortDragOnACardIsAPress) {
    QSignalSpy clicked(cards[2], &Button::clicked);
    const QPointF at = centre(cards[2]);
    test::press(view, at);
    EXPECT_TRUE(cards[2]->is_pressed());
    test::move(view, at + QPointF(0, 10));
    test::release(view, at + QPointF(0, 10));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_DOUBLE_EQ(area->scroll(), 0.0);
}

TEST_F(ScrollFixture, ALongerDragScrollsAndThePressNoLongerCounts) {
    QSignalSpy clicked(cards[3], &Button::clicked);
    const QPointF at = centre(cards[3]);
    test::press(view, at);
    test::move(view, at + QPointF(0, -8));
    EXPECT_DOUBLE_EQ(area->scroll(), 0.0);
    test::move(view, at + QPointF(0, -40));
    EXPECT_FALSE(cards[3]->is_pressed());
    EXPECT_DOUBLE_EQ(area->scroll(), 40.0);
    test::move(view, at + QPointF(0, -100));
    EXPECT_DOUBLE_EQ(area->scroll(), 100.0);
    test::release(view, at + QPointF(0, -100));
    EXPECT_EQ(clicked.count(), 0);
    // Dragging down past the top stops at the top.
    const QPointF again = centre(cards[5]);
    test::press(view, again);
    test::move(view, again + QPointF(0, 400));
    test::release(view, again + QPointF(0, 400));
    EXPECT_DOUBLE_EQ(area->scroll(), 0.0);
}

TEST_F(ScrollFixture, TheWheelScrolls) {
    const QPointF local = view.mapFromScene(centre(cards[1]));
    QWheelEvent wheel(local, view.viewport()->mapToGlobal(local), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_DOUBLE_EQ(area->scroll(), 2 * ScrollArea::WHEEL_STEP);
}

TEST_F(ScrollFixture, TheBarRunsInTheMarginBesideTheCardsAndIsDrawnThere) {
    for (double scroll : {0.0, area->max_scroll() / 2.0, area->max_scroll()}) {
        area->set_scroll(scroll);
        ASSERT_TRUE(area->scroll_bar_shown());
        const QRectF bar = area->mapRectToScene(area->scroll_bar_rect());
        ASSERT_FALSE(bar.isEmpty());
        EXPECT_LE(bar.right(), ScreenKit::CANVAS_WIDTH);
        EXPECT_GE(bar.top(), area->mapToScene(QPointF(0, 0)).y() - 0.01);
        EXPECT_LE(bar.bottom(), area->mapToScene(QPointF(0, area->height())).y() + 0.01);
        for (Button* card : cards) {
            const QRectF on_canvas = card->mapRectToScene(card->boundingRect());
            EXPECT_GE(bar.left(), on_canvas.right() + ScrollArea::BAR_GAP - 0.01);
        }

        // Drawn where it stands, not clipped away with the content: lighter than the page
        // beside it.
        QImage image(720, 1500, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            scene.render(&p, QRectF(0, 0, 720, 1500), QRectF(0, 0, 720, 1500));
        }
        const QPoint on_bar = bar.center().toPoint();
        const QPoint beside(int(bar.right()) + 3, on_bar.y());
        EXPECT_GT(image.pixelColor(on_bar).lightness(), image.pixelColor(beside).lightness() + 30) << scroll;
    }
}

TEST_F(ScrollFixture, AFlungListGlidesOnAfterTheLiftTapsNothingAndATouchStopsIt) {
    for (int i = 14; i < 54; ++i)
        cards.push_back(area->content()->add(
            kit._make_home_action("★", QString("CARD %1").arg(i), "detail", Palette::back_card())));
    count_clicks();
    // Thrown upwards at 30 units a frame (1800 a second).
    drag(0, centre(cards[6]), QPointF(0, -30), 6);
    const double lifted = area->scroll();
    EXPECT_NEAR(lifted, 180, 2);
    ASSERT_TRUE(area->gliding());
    // It goes on, each frame a little less far than the one before.
    double last = lifted, last_gain = 1e9;
    for (int i = 0; i < 20; ++i) {
        area->advance(1.0 / 60);
        const double gain = area->scroll() - last;
        EXPECT_GT(gain, 0.0);
        EXPECT_LT(gain, last_gain);
        last_gain = gain;
        last = area->scroll();
    }
    EXPECT_GT(area->scroll(), lifted + 250);
    // A finger on the moving list stops it there, and presses no card, even on its lift.
    test::Fingers fingers{view};
    const QPointF on_a_card(360, 700);
    fingers.press(1, on_a_card);
    EXPECT_FALSE(area->gliding());
    const double held = area->scroll();
    frames(1.0);
    EXPECT_DOUBLE_EQ(area->scroll(), held);
    fingers.release(1, on_a_card);
    frames(1.0);
    EXPECT_DOUBLE_EQ(area->scroll(), held);
    EXPECT_EQ(clicks, 0);
    // The list at rest: a tap presses its card again.
    fingers.tap(2, on_a_card);
    EXPECT_EQ(clicks, 1);
    // Left alone, a glide slows to a stop of its own.
    drag(3, centre(cards[20]), QPointF(0, -25), 5);
    frames(5.0);
    EXPECT_FALSE(area->gliding());
    const double stopped = area->scroll();
    frames(1.0);
    EXPECT_DOUBLE_EQ(area->scroll(), stopped);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, AGlideRunsALittlePastAnEndAndEasesBackOntoIt) {
    count_clicks();
    const double end = area->max_scroll();
    // Thrown hard towards the bottom end.
    drag(0, centre(cards[8]), QPointF(0, -40), 4);
    double furthest = 0.0;
    for (int i = 0; i < 180 && area->gliding(); ++i) {
        area->advance(1.0 / 60);
        furthest = std::max(furthest, area->scroll());
    }
    EXPECT_FALSE(area->gliding());
    EXPECT_GT(furthest, end + 5);
    EXPECT_LT(furthest, end + 200);
    EXPECT_DOUBLE_EQ(area->scroll(), end);
    // And towards the top, moved by the frame loop's call for every list.
    drag(1, centre(cards[4]), QPointF(0, 40), 4);
    double highest = end;
    for (int i = 0; i < 180 && area->gliding(); ++i) {
        ScrollArea::advance_all(1.0 / 60);
        highest = std::min(highest, area->scroll());
    }
    EXPECT_LT(highest, -5.0);
    EXPECT_GT(highest, -200.0);
    EXPECT_DOUBLE_EQ(area->scroll(), 0.0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollFixture, AFingerThatStopsBeforeItLiftsThrowsNothing) {
    test::Fingers fingers{view};
    const QPointF at = centre(cards[6]);
    fingers.press(0, at);
    fingers.move(0, at + QPointF(0, -30));
    area->advance(1.0 / 60);
    fingers.move(0, at + QPointF(0, -60));
    area->advance(1.0 / 60);
    // Held still for a few frames.
    for (int i = 0; i < 6; ++i) area->advance(1.0 / 60);
    fingers.release(0, at + QPointF(0, -60));
    EXPECT_FALSE(area->gliding());
    EXPECT_NEAR(area->scroll(), 60, 2);
    // A mouse drag follows the same frames: thrown, it glides too.
    test::press(view, at);
    for (int i = 1; i <= 4; ++i) {
        test::move(view, at + QPointF(0, -30.0 * i));
        area->advance(1.0 / 60);
    }
    test::release(view, at + QPointF(0, -120));
    EXPECT_TRUE(area->gliding());
}
