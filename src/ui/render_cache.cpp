#include "ui/render_cache.h"

#include <QGraphicsItem>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace glimdrop {

namespace {

int64_t made_count = 0;
int64_t made_bytes = 0;
bool cache_enabled = true;

double transform_scale(const QTransform& t) { return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21())); }

// A picture's full name: what it shows, where it lies in its item, the resolution it was drawn
// at and the tint. Kept as numbers: written out as text it cost a tenth of a heavy frame.
struct PictureName {
    QString key;
    double x, y, w, h, scale;
    QVector4D tint;
    bool operator==(const PictureName& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && scale == o.scale && tint == o.tint && key == o.key;
    }
};

size_t qHash(const PictureName& n, size_t seed = 0) {
    return qHashMulti(seed, n.key, n.x, n.y, n.w, n.h, n.scale, n.tint.x(), n.tint.y(), n.tint.z(), n.tint.w());
}

// The pictures themselves live in Qt's pixmap cache, which drops the least used when it is
// full; a name whose picture was dropped finds nothing and the picture is drawn again.
QHash<PictureName, QPixmapCache::Key>& names() {
    static QHash<PictureName, QPixmapCache::Key> known;
    return known;
}

bool find_picture(const PictureName& name, QPixmap* pixmap) {
    const auto found = names().constFind(name);
    return found != names().constEnd() && QPixmapCache::find(*found, pixmap);
}

void keep_picture(const PictureName& name, const QPixmap& pixmap) {
    // Names of dropped pictures are let go now and then.
    if (names().size() > 20000) names().clear();
    names().insert(name, QPixmapCache::insert(pixmap));
}

// The painter's whole mapping to device pixels, the screen's pixel ratio included.
QTransform device_transform(const QPainter* painter) { return painter->deviceTransform(); }

double device_ratio(const QPainter* painter) {
    const QPaintDevice* device = painter->device();
    return device ? device->devicePixelRatio() : 1.0;
}

QPixmap tinted(const QPixmap& source, QVector4D tint) {
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const float tr = tint.x(), tg = tint.y(), tb = tint.z(), ta = tint.w();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = line[x];
            int a = qAlpha(p);
            if (a == 0) continue;
            int na = std::min(255, int(a * ta + 0.5f));
            // Premultiplied channels stay at most alpha.
            int r = std::min(na, int(qRed(p) * tr * ta + 0.5f));
            int g = std::min(na, int(qGreen(p) * tg * ta + 0.5f));
            int b = std::min(na, int(qBlue(p) * tb * ta + 0.5f));
            line[x] = qRgba(r, g, b, na);
        }
    }
    return QPixmap::fromImage(image);
}

// How many rings of fully transparent pixels a picture has around it (up to 16), worked out
// once per picture.
int clear_margin(const QPixmap& pixmap) {
    static QHash<qint64, int> known;
    const auto found = known.constFind(pixmap.cacheKey());
    if (found != known.constEnd()) return *found;
    const QImage image = pixmap.toImage();
    int margin = 0;
    if (image.hasAlphaChannel() && image.format() == QImage::Format_ARGB32_Premultiplied) {
        const int w = image.width(), h = image.height();
        const auto clear = [&](int x, int y) {
            return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) == 0;
        };
        for (; margin < 16 && 2 * margin < std::min(w, h); ++margin) {
            bool ring = true;
            for (int x = margin; ring && x < w - margin; ++x) ring = clear(x, margin) && clear(x, h - 1 - margin);
            for (int y = margin; ring && y < h - margin; ++y) ring = clear(margin, y) && clear(w - 1 - margin, y);
            if (!ring) break;
        }
    }
    if (known.size() > 4096) known.clear();
    known.insert(pixmap.cacheKey(), margin);
    return margin;
}

// Qt blends a transformed picture in runs of spans and hands a run of more than about a
// hundred spans to its pool of painting threads: for the pictures of a frame that wakes threads
// that cost more than they save and take a second core. Drawn in bands of a few device rows,
// each under a clip of its own, every run stays on this thread. The bands meet exactly and each
// pixel's coverage is worked out from the whole outline, so the picture looks the same.
//
// An upright picture with a clear margin wider than what smoothing its edges can reach has
// nothing at its edges to smooth: it is drawn with its edges unsmoothed, one span a row, which
// is much cheaper and gives the same pixels (every pixel the smoothing would weigh samples the
// clear margin). A turned one is sampled a little differently without smoothing, so keeps it.
void draw_in_bands(QPainter* painter, const QRectF& rect, const QPixmap& pixmap, bool upright) {
    const QRectF source(QPointF(0, 0), QSizeF(pixmap.size()));
    const QTransform world = painter->worldTransform();
    const QTransform to_device = device_transform(painter);
    const double ratio = device_ratio(painter);
    // Device pixels per picture pixel.
    const double pixel = transform_scale(to_device) * rect.width() / std::max(1, pixmap.width());
    const bool sharp_edges = upright && clear_margin(pixmap) >= 1.0 / std::max(pixel, 1e-3) + 2.0;
    // Smoothed edges make about three spans a row upright, a few more turned; sharp ones one.
    const int rows = sharp_edges ? 64 : upright ? 24 : 8;
    const QRect device = to_device.mapRect(rect).toAlignedRect();
    for (int top = device.top(); top <= device.bottom(); top += rows) {
        painter->save();
        if (sharp_edges) painter->setRenderHint(QPainter::Antialiasing, false);
        if (device.height() > rows) {
            painter->resetTransform();
            // In the painter's units: whole device rows once the pixel ratio maps them.
            const QRectF band(device.left() / ratio, top / ratio, device.width() / ratio, rows / ratio);
            painter->setClipRect(band, Qt::IntersectClip);
            painter->setWorldTransform(world);
        }
        painter->drawPixmap(rect, pixmap, source);
        painter->restore();
        if (device.height() <= rows) break;
    }
}

}  // namespace

int64_t RenderCache::pictures_made() { return made_count; }
int64_t RenderCache::bytes_made() { return made_bytes; }
void RenderCache::set_enabled(bool enabled) { cache_enabled = enabled; }

namespace {

// KiB: four layers of 1080 x 2250 at four bytes a pixel.
constexpr int BASE_LIMIT_KIB = 40 * 1024;

}  // namespace

void RenderCache::raise_limit() { QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), BASE_LIMIT_KIB)); }

void RenderCache::fit_limit(QSize device_pixels) {
    const int64_t layer_kib = int64_t(device_pixels.width()) * device_pixels.height() * 4 / 1024;
    QPixmapCache::setCacheLimit(int(std::clamp<int64_t>(4 * layer_kib, BASE_LIMIT_KIB, 1024 * 1024)));
}

void RenderCache::give_back_freed_memory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

double RenderCache::view_scale(const QPainter* painter, const QGraphicsItem* item) {
    // Device pixels: at a pixel ratio of 1.5 or 2 a picture is drawn that much finer.
    double world = transform_scale(device_transform(painter));
    double own = item ? transform_scale(item->sceneTransform()) : 1.0;
    if (own < 1e-3) own = 1e-3;
    double s = world / own;
    // A handful of distinct scales, not one per frame of a resize.
    s = std::round(s * 64.0) / 64.0;
    return std::clamp(s, 1.0 / 64.0, 16.0);
}

QPixmap RenderCache::picture(const QString& key, const QRectF& rect, double scale,
                             const std::function<void(QPainter&)>& paint_content, bool opaque) {
    const PictureName name{key, rect.x(), rect.y(), rect.width(), rect.height(), scale, QVector4D(1, 1, 1, 1)};
    QPixmap pixmap;
    if (find_picture(name, &pixmap)) return pixmap;
    QSize size(std::max(1, int(std::ceil(rect.width() * scale))), std::max(1, int(std::ceil(rect.height() * scale))));
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::black : Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(scale, scale);
        p.translate(-rect.topLeft());
        paint_content(p);
    }
    ++made_count;
    made_bytes += image.sizeInBytes();
    // Kept at a ratio of 1: changing it later would copy the picture.
    pixmap = QPixmap::fromImage(std::move(image));
    keep_picture(name, pixmap);
    return pixmap;
}

void RenderCache::draw(QPainter* painter, const QGraphicsItem* item, const QString& key, const QRectF& rect,
                       const std::function<void(QPainter&)>& paint_content, QVector4D tint, bool opaque) {
    if (rect.isEmpty()) return;
    if (!cache_enabled) {
        painter->save();
        paint_content(*painter);
        painter->restore();
        return;
    }
    const double scale = view_scale(painter, item);
    QPixmap pixmap = picture(key, rect, scale, paint_content, opaque);
    if (tint != QVector4D(1, 1, 1, 1)) {
        const PictureName name{key, rect.x(), rect.y(), rect.width(), rect.height(), scale, tint};
        QPixmap t;
        if (!find_picture(name, &t)) {
            t = tinted(pixmap, tint);
            keep_picture(name, t);
        }
        pixmap = t;
    }
    const QTransform world = device_transform(painter);
    const bool axis_aligned = std::abs(world.m12()) < 1e-9 && std::abs(world.m21()) < 1e-9;
    if (axis_aligned && std::abs(world.m11() - scale) < 1e-3 && std::abs(world.m22() - scale) < 1e-3) {
        // Drawn at the resolution it was made for: a plain copy onto whole device pixels.
        const QPointF at = world.map(rect.topLeft());
        const QPoint pixel(int(std::lround(at.x())), int(std::lround(at.y())));
        painter->save();
        painter->resetTransform();
        // Smoothing means nothing to a copy onto whole pixels, but with it on Qt blends the
        // picture span by span (on its pool of threads) instead of with its plain copy.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // The painter still maps its units by the screen's pixel ratio; undone here, so that the
        // copy lands on device pixels one for one and Qt takes its plain copy at every ratio.
        const double ratio = device_ratio(painter);
        if (ratio != 1.0) painter->setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
        painter->drawPixmap(pixel, pixmap);
        painter->restore();
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    draw_in_bands(painter, rect, pixmap, axis_aligned);
    painter->restore();
}

}  // namespace glimdrop
