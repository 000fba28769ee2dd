#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QSignalSpy>

#include "pointer.h"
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
