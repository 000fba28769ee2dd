#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QSignalSpy>

#include "pointer.h"
#include "touch.h"
#include "ui/button.h"
#include "ui/canvas_view.h"
#include "ui/palette.h"
#include "ui/scene_shot.h"
#include "ui/screen_kit.h"

using namespace glimdrop;

TEST(CanvasView, FitsTheCanvasUniformlyAndCentresIt) {
    struct Case {
        QSizeF window;
        double scale, dx, dy;
    };
    const Case cases[] = {
        {{720, 1500}, 1.0, 0, 0},
        {{1080, 2250}, 1.5, 0, 0},
        {{1600, 900}, 0.6, (1600 - 432) / 2.0, 0},  // landscape: bands left and right
        {{360, 1000}, 0.5, 0, (1000 - 750) / 2.0},  // tall: bands above and below
    };
    for (const Case& c : cases) {
        const QTransform t = CanvasView::fit(c.window);
        EXPECT_DOUBLE_EQ(t.m11(), c.scale);
        EXPECT_DOUBLE_EQ(t.m22(), c.scale);
        EXPECT_DOUBLE_EQ(t.dx(), c.dx);
        EXPECT_DOUBLE_EQ(t.dy(), c.dy);
    }
    EXPECT_EQ(CanvasView::initial_size(QSize(1920, 1050)), QSize(504, 1050));
    EXPECT_EQ(CanvasView::initial_size(QSize(400, 2000)), QSize(400, 833));
}

TEST(CanvasView, ClicksLandOnTheSameCanvasPointAtEveryWindowSize) {
    QGraphicsScene scene(0, 0, 720, 1500);
    Button::Looks looks;
    looks.normal.fill = Palette::BUTTON;
    auto* button = new Button("HERE", looks);
    scene.addItem(button);
    button->set_geometry(QRectF(600, 1400, 100, 80));
    QSignalSpy clicked(&*button, &Button::clicked);
    for (QSize size : {QSize(360, 750), QSize(1200, 700)}) {
        CanvasView view(&scene);
        view.resize(size);
        view.show();
        view.refit();
        // The canvas corner lands where the letterbox says.
        const QTransform fit = CanvasView::fit(QSizeF(view.viewport()->size()));
        EXPECT_NEAR(view.mapFromScene(QPointF(720, 1500)).x(), fit.map(QPointF(720, 1500)).x(), 1.0);
        clicked.clear();
        test::press(view, {650, 1440});
        test::release(view, {650, 1440});
        EXPECT_EQ(clicked.count(), 1) << size.width();
        // Just outside the button: nothing.
        test::press(view, {590, 1440});
        test::release(view, {590, 1440});
        EXPECT_EQ(clicked.count(), 1) << size.width();
    }
}

TEST(SceneShot, LetterboxesInThePageColour) {
    QGraphicsScene scene(0, 0, 720, 1500);
    scene.addRect(QRectF(0, 0, 720, 1500), Qt::NoPen, Qt::white);
    const QImage shot = SceneShot::render(scene, QSize(1600, 900));
    EXPECT_EQ(shot.size(), QSize(1600, 900));
    EXPECT_EQ(shot.pixelColor(10, 450), Palette::PAGE_BASE);
    EXPECT_EQ(shot.pixelColor(800, 450), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(1590, 450), Palette::PAGE_BASE);
}

namespace {

// A window at half the canvas's size with two buttons side by side.
struct TouchButtons : ::testing::Test {
    QGraphicsScene scene{0, 0, 720, 1500};
    CanvasView view{&scene};
    Button* left = nullptr;
    Button* right = nullptr;
    test::Fingers fingers{view};
    TouchButtons() {
        Button::Looks looks;
        looks.normal.fill = Palette::BUTTON;
        left = new Button("LEFT", looks);
        right = new Button("RIGHT", looks);
        scene.addItem(left);
        scene.addItem(right);
        left->set_geometry(QRectF(60, 600, 260, 120));
        right->set_geometry(QRectF(400, 600, 260, 120));
        view.resize(360, 750);
        view.show();
        view.refit();
    }
    static QPointF centre(Button* b) { return b->mapToScene(b->boundingRect().center()); }
};

}  // namespace

TEST_F(TouchButtons, AFingerFiresTheButtonItWentDownOnWhenItLiftsOverIt) {
    QSignalSpy clicked(left, &Button::clicked);
    // It moves about on the button and lifts there: one click.
    fingers.press(0, centre(left));
    EXPECT_TRUE(left->is_pressed());
    fingers.move(0, centre(left) + QPointF(60, 30));
    fingers.release(0, centre(left) + QPointF(60, 30));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(left->is_pressed());
    // It moves off and lifts elsewhere: nothing, and it lights no other button on the way.
    QSignalSpy other(right, &Button::clicked);
    fingers.press(1, centre(left));
    fingers.move(1, centre(right));
    EXPECT_FALSE(left->is_pressed());
    EXPECT_FALSE(right->is_pressed());
    fingers.release(1, centre(right));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(other.count(), 0);
    // Off and back on before the lift: a click again.
    fingers.press(2, centre(left));
    fingers.move(2, QPointF(360, 1200));
    fingers.move(2, centre(left));
    fingers.release(2, centre(left));
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(TouchButtons, TwoFingersAreTwoPressesEachFiringItsOwnButton) {
    QSignalSpy left_clicked(left, &Button::clicked), right_clicked(right, &Button::clicked);
    // The second finger lands while the first is down, and the first lifts first.
    fingers.press(0, centre(left));
    fingers.sequence().stationary(0).press(1, fingers.at(centre(right)));
    EXPECT_TRUE(left->is_pressed());
    EXPECT_TRUE(right->is_pressed());
    fingers.sequence().release(0, fingers.at(centre(left))).stationary(1);
    EXPECT_EQ(left_clicked.count(), 1);
    EXPECT_EQ(right_clicked.count(), 0);
    fingers.release(1, centre(right));
    EXPECT_EQ(right_clicked.count(), 1);
    // Both down in one event and up in one event.
    fingers.sequence().press(3, fingers.at(centre(left))).press(4, fingers.at(centre(right)));
    fingers.sequence().release(3, fingers.at(centre(left))).release(4, fingers.at(centre(right)));
    EXPECT_EQ(left_clicked.count(), 2);
    EXPECT_EQ(right_clicked.count(), 2);
}

TEST_F(TouchButtons, ATapWithTheMousePressMadeOfItBehindCountsOnce) {
    QSignalSpy clicked(left, &Button::clicked);
    // The platform's mouse press and release come in between, or after the touch.
    fingers.press(0, centre(left));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonPress, centre(left));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonRelease, centre(left));
    EXPECT_EQ(clicked.count(), 0);
    fingers.release(0, centre(left));
    EXPECT_EQ(clicked.count(), 1);
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonPress, centre(left));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonDblClick, centre(left));
    test::send_mouse_made_of_touch(view, QEvent::MouseButtonRelease, centre(left));
    EXPECT_EQ(clicked.count(), 1);
    // The mouse itself still clicks.
    test::press(view, centre(left));
    test::release(view, centre(left));
    EXPECT_EQ(clicked.count(), 2);
}
