#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>

#include "pointer.h"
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
