// How a frame reaches the window: pictures copied or transformed by the render cache, and the
// view's repaint of scattered patches in strips. Each way must give the very pixels of the
// plain one it replaces.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "ui/backdrop.h"
#include "ui/canvas_view.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/render_cache.h"
#include "ui/screen_kit.h"

using namespace glimdrop;

namespace {

// A picture with soft edges, a gradient and text: every kind of pixel a tile or label has.
void paint_sample(QPainter& p) {
    QLinearGradient shade(0, 0, 90, 70);
    shade.setColorAt(0, QColor(255, 200, 40, 230));
    shade.setColorAt(1, QColor(30, 90, 200, 160));
    p.setPen(QPen(QColor(10, 20, 40, 200), 3));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(4, 4, 82, 62), 12, 12);
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 26, QFont::Bold));
    p.drawText(QRectF(4, 4, 82, 62), Qt::AlignCenter, "Qu");
}

QImage blank() {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(16, 24, 39));
    return image;
}

struct Difference {
    int largest = 0;  // in levels of 255, over the four channels
    int pixels = 0;
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (most == 0) continue;
            ++d.pixels;
            d.largest = std::max(d.largest, most);
        }
    return d;
}

void set_up(QPainter& p, const QTransform& world, double opacity) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setWorldTransform(world);
    p.setOpacity(opacity);
}

}  // namespace

TEST(PaintPath, PicturesLookTheSameThroughTheCacheAsDrawnWhole) {
    const QRectF rect(-2, -2, 94, 74);
    struct Case {
        const char* name;
        QTransform world;
        double opacity;
    };
    const Case cases[] = {
        // Copies onto whole pixels (the cache's own scale): the copy without smoothing.
        {"copy", QTransform::fromTranslate(37, 51), 1.0},
        {"copy at its scale", QTransform(1.5, 0, 0, 1.5, 12, 30), 0.55},
        // Scaled and turned: drawn in bands.
        {"grown", QTransform(1.5, 0, 0, 1.5, 12.3, 30.7).scale(1.9, 1.9), 1.0},
        {"shrunk", QTransform(1.5, 0, 0, 1.5, 101.4, 77.2).scale(0.31, 0.31), 0.8},
        {"a little larger", QTransform(1.5, 0, 0, 1.5, 60.6, 210.1).scale(1.07, 1.07), 0.9},
        {"turned", QTransform(1.5, 0, 0, 1.5, 180.5, 20.25).rotate(23).scale(1.18, 1.18), 0.7},
        {"turned back", QTransform(1.5, 0, 0, 1.5, 90, 160).rotate(-71).scale(2.2, 2.2), 1.0},
    };
    for (const Case& c : cases) {
        QImage banded = blank();
        {
            QPainter p(&banded);
            set_up(p, c.world, c.opacity);
            RenderCache::draw(&p, nullptr, QStringLiteral("paint-path-sample"), rect, paint_sample);
        }
        QImage whole = blank();
        {
            QPainter p(&whole);
            set_up(p, c.world, c.opacity);
            const QPixmap picture = RenderCache::picture(QStringLiteral("paint-path-sample"), rect,
                                                         RenderCache::view_scale(&p, nullptr), paint_sample);
            p.drawPixmap(rect, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
        }
        EXPECT_NE(banded, blank()) << c.name;
        // Where a band's edge cuts a smoothed edge a coverage may round the other way: one
        // level in 255 on a pixel here and there, never more.
        const Difference d = compare(banded, whole);
        EXPECT_LE(d.largest, 1) << c.name;
        EXPECT_LE(d.pixels, 8) << c.name;
    }
}

TEST(PaintPath, StripsCoverEveryDirtyPixelOnceWithinTheDirtyBounds) {
    struct Case {
        const char* name;
        QRegion dirty;
        size_t most_strips;
    };
    QRegion scattered;
    for (int i = 0; i < 12; ++i) scattered |= QRect(40 + 70 * (i % 5), 30 + 160 * i, 60 + 9 * i, 45);
    QRegion blast;  // five tiles flying apart, with sparks, over a board
    for (int i = 0; i < 5; ++i) scattered |= QRect(100 + 150 * i, 600 + 37 * i, 190, 200);
    for (int i = 0; i < 25; ++i) blast |= QRect(80 + 37 * i, 500 + (i * 53) % 400, 40, 40);
    const Case cases[] = {
        {"one rectangle", QRegion(10, 20, 300, 200), 1},
        {"two far apart", QRegion(0, 0, 100, 100) | QRegion(900, 2000, 100, 100), 2},
        {"overlapping", QRegion(0, 0, 500, 500) | QRegion(250, 250, 500, 500), 3},
        {"scattered", scattered, 12},
        {"blast", blast, 25},
        {"nothing", QRegion(), 0},
    };
    for (const Case& c : cases) {
        const std::vector<QRect> strips = CanvasView::paint_strips(c.dirty);
        QRegion covered;
        int64_t area = 0;
        for (const QRect& s : strips) {
            EXPECT_FALSE(covered.intersects(s)) << c.name;  // no pixel painted twice
            covered |= s;
            area += int64_t(s.width()) * s.height();
        }
        EXPECT_EQ(covered & c.dirty, c.dirty) << c.name;  // every dirty pixel painted
        EXPECT_TRUE(c.dirty.boundingRect().contains(covered.boundingRect()) || c.dirty.isEmpty()) << c.name;
        EXPECT_LE(strips.size(), c.most_strips) << c.name;
        // Never more than the whole dirty bounds; a pass is not worth more than its cost.
        EXPECT_LE(area, int64_t(c.dirty.boundingRect().width()) * c.dirty.boundingRect().height()) << c.name;
    }
    // Two patches far apart are two strips, not their bounding rectangle.
    EXPECT_EQ(CanvasView::paint_strips(QRegion(0, 0, 100, 100) | QRegion(900, 2000, 100, 100)).size(), 2u);
}

TEST(PaintPath, RepaintingScatteredPatchesGivesTheFullPaintsPixels) {
    QGraphicsScene scene(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    auto* backdrop = new Backdrop(QSizeF(ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT), Palette::PAGE_BASE, "",
                                  Palette::rgba(0.2, 0.4, 0.8, 0.3));
    scene.addItem(backdrop);
    TextStyle style;
    style.size = 40;
    style.bold = true;
    style.color = Palette::GOLD;
    style.outline = 2;
    style.outline_color = Qt::black;
    style.align = Qt::AlignCenter;
    std::vector<Label*> labels;
    for (int i = 0; i < 4; ++i) {
        auto* label = new Label(QStringLiteral("+%1").arg(100 * (i + 1)), style);
        scene.addItem(label);
        label->set_geometry(QRectF(60 + 150 * i, 100 + 380 * i, 200, 90));
        labels.push_back(label);
    }
    CanvasView view(&scene);
    view.resize(1080, 2250);
    view.show();
    QApplication::processEvents();
    auto* device = dynamic_cast<QImage*>(view.window()->backingStore()->paintDevice());
    ASSERT_NE(device, nullptr);

    // Patches far apart, moved, turned, scaled and faded: one repaint of many rectangles.
    labels[0]->setPos(labels[0]->pos() + QPointF(13.3, 7.1));
    labels[1]->setRotation(17);
    labels[2]->setScale(0.63);
    labels[3]->setOpacity(0.4);
    labels[3]->setY(labels[3]->y() - 200);
    QApplication::processEvents();
    const QImage patched = device->copy();

    view.viewport()->update();
    QApplication::processEvents();
    EXPECT_EQ(patched, *device);
}
