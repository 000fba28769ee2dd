#pragma once

#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector4D>
#include <cstdint>
#include <functional>

class QGraphicsItem;
class QPainter;
class QPixmap;

namespace glimdrop {

// Pictures of items drawn once at the screen's resolution and then copied: outlined text,
// tile faces, panels and whole static layers. A picture is named by what it shows and the
// resolution it was drawn at, so items that look alike share one.
class RenderCache {
public:
    // Room for several full-resolution layers (the default holds less than one).
    static void raise_limit();
    // Room for about four layers of a window of `device_pixels`, and never less than what
    // raise_limit gives: enough for every layer of a frame, and no more, for the memory's sake.
    static void fit_limit(QSize device_pixels);
    // Hands memory freed by a discarded screen back to the system (the allocator keeps it
    // otherwise, and a player's desktop pays for it).
    static void give_back_freed_memory();

    // Device pixels per unit of the item's own coordinates, leaving out the item's (and its
    // parents') scale, so that an item that shrinks or grows keeps one picture.
    static double view_scale(const QPainter* painter, const QGraphicsItem* item);

    // Draws the picture `key` over `rect` (item units), drawing it first with `draw` (which
    // paints in item units) when it is not cached yet. With a tint other than (1, 1, 1, 1) each
    // channel of the picture is multiplied by the tint's, clamped. An opaque picture (one that
    // covers every pixel) is kept without alpha, which copies fastest.
    static void draw(QPainter* painter, const QGraphicsItem* item, const QString& key, const QRectF& rect,
                     const std::function<void(QPainter&)>& paint_content, QVector4D tint = QVector4D(1, 1, 1, 1),
                     bool opaque = false);

    // Pictures drawn so far and their size in bytes (what the cache holds, at most).
    static int64_t pictures_made();
    static int64_t bytes_made();
    // Off: every item paints itself directly each time (to measure what the cache saves).
    static void set_enabled(bool enabled);

    // The picture itself (drawn now if needed), for tests and tools.
    static QPixmap picture(const QString& key, const QRectF& rect, double scale,
                           const std::function<void(QPainter&)>& paint_content, bool opaque = false);
};

}  // namespace glimdrop
