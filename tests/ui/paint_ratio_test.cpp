// A frame at a device pixel ratio of 1.5: pictures are made at the screen's own resolution and
// copied onto whole device pixels, and the view's repaint in strips gives the pixels of a
// plain full repaint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "ui/backdrop.h"
#include "ui/canvas_view.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/render_cache.h"
#include "ui/screen_kit.h"

using namespace glimdrop;

namespace {

struct RatioScene {
    QGraphicsScene scene{0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT};
    std::vector<Label*> labels;
    CanvasView view{&scene};

    RatioScene() {
        scene.addItem(new Backdrop(QSizeF(ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT), Palette::PAGE_BASE, "",
                                   Palette::rgba(0.2, 0.4, 0.8, 0.3)));
        TextStyle style;
        style.size = 40;
        style.bold = true;
        style.color = Palette::GOLD;
        style.outline = 2;
        style.outline_color = Qt::black;
        style.align = Qt::AlignCenter;
        for (int i = 0; i < 4; ++i) {
            auto* label = new Label(QStringLiteral("+%1").arg(100 * (i + 1)), style);
            scene.addItem(label);
            label->set_geometry(QRectF(60 + 150 * i, 100 + 380 * i, 200, 90));
            labels.push_back(label);
        }
        // 720 x 1500 units: 1080 x 2250 device pixels.
        view.resize(720, 1500);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
    }
    // The window's pixels as painted so far. At a ratio other than 1 the backing store may hand
    // out a new picture of its pixels for a paint: asked for again each time.
    QImage pixels() {
        auto* image = dynamic_cast<QImage*>(view.window()->backingStore()->paintDevice());
        return image ? image->copy() : QImage();
    }
};

}  // namespace

TEST(PaintAtRatio, PicturesAreMadeAtTheScreensResolutionAndCopiedPixelForPixel) {
    RatioScene s;
    ASSERT_DOUBLE_EQ(s.view.devicePixelRatioF(), 1.5);
    ASSERT_EQ(s.pixels().size(), QSize(1080, 2250));

    // A label shown for the first time is drawn once, at 1.5 device pixels a unit, and a full
    // repaint after it finds that picture: none at another resolution.
    Label* label = s.labels[1];
    const int64_t bytes = RenderCache::bytes_made(), made = RenderCache::pictures_made();
    label->set_text(QStringLiteral("+777"));
    QApplication::processEvents();
    const QSizeF box = label->boundingRect().size();
    EXPECT_EQ(RenderCache::pictures_made(), made + 1);
    EXPECT_EQ(RenderCache::bytes_made() - bytes,
              int64_t(std::ceil(box.width() * 1.5)) * int64_t(std::ceil(box.height() * 1.5)) * 4);
    s.view.viewport()->update();
    QApplication::processEvents();
    EXPECT_EQ(RenderCache::pictures_made(), made + 1);

    const QImage device = s.pixels();
    // Over the plain page the label's text shows where it was drawn, sharp: some pixels of the
    // window are exactly the gold of the text.
    const QRect at = QRectF(label->mapToScene(label->boundingRect().topLeft()) * 1.5, box * 1.5).toAlignedRect();
    int gold = 0;
    for (int y = at.top(); y <= at.bottom(); ++y)
        for (int x = at.left(); x <= at.right(); ++x) gold += QColor(device.pixel(x, y)) == Palette::GOLD;
    EXPECT_GT(gold, 200);
}

TEST(PaintAtRatio, RepaintingScatteredPatchesGivesTheFullPaintsPixels) {
    RatioScene s;
    ASSERT_EQ(s.pixels().size(), QSize(1080, 2250));
    s.labels[0]->setPos(s.labels[0]->pos() + QPointF(13.3, 7.1));
    s.labels[1]->setRotation(17);
    s.labels[2]->setScale(0.63);
    s.labels[3]->setOpacity(0.4);
    s.labels[3]->setY(s.labels[3]->y() - 200);
    QApplication::processEvents();
    const QImage patched = s.pixels();
    ASSERT_FALSE(patched.isNull());

    s.view.viewport()->update();
    QApplication::processEvents();
    EXPECT_EQ(patched, s.pixels());
}
