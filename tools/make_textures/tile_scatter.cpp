/*
 * Proposes random tiles and keeps those that pass the zone, fit between the side edges and clear
 * all earlier footprints. Sizes and positions come out in pixels of the given image, ready for
 * painting.
 */
#include "tile_scatter.h"

#include "texture_random.h"

#include <QRectF>

namespace glimdrop::textures {

std::vector<FallingTile> scatter_tiles(const TileScatter& scatter, QSizeF image) {
    TextureRandom random(scatter.seed, 77);
    const double unit = image.width() / 1080.0;
    std::vector<FallingTile> tiles;
    std::vector<QRectF> taken;
    int tries = 0;
    // Crowded or narrow zones may run out of tries, so the result can hold fewer tiles than asked
    // for.
    while (static_cast<int>(tiles.size()) < scatter.count && tries < scatter.count * 400) {
        ++tries;
        FallingTile tile;
        const double fx = random.unit();
        const double fy = random.unit();
        // Smaller tiles are more common: they are the farther ones.
        const double depth = random.unit();
        // With sizes 50 to 100, depth 0.5 gives 62.5 before scaling; opacity uses the plain depth,
        // so larger tiles are also stronger.
        tile.size = (scatter.min_size + (scatter.max_size - scatter.min_size) * depth * depth) * unit;
        tile.angle = random.range(-16.0, 16.0);
        tile.opacity = scatter.min_opacity + (scatter.max_opacity - scatter.min_opacity) * depth;
        tile.trail = random.range(0.9, 1.8);
        // With no letters pick() returns 0 and mid() yields an empty string, leaving the tile
        // blank.
        const int letter = random.pick(0, static_cast<int>(scatter.letters.size()) - 1);
        const int tint = random.pick(0, std::max(0, static_cast<int>(scatter.tints.size()) - 1));
        if (scatter.zone && scatter.zone(fx, fy) <= 0.5) {
            continue;
        }
        tile.centre = QPointF(fx * image.width(), fy * image.height());
        tile.letter = scatter.letters.mid(letter, 1);
        tile.tint = scatter.tints.empty() ? QColor(150, 190, 255) : scatter.tints[static_cast<size_t>(tint)];
        const double s = tile.size;
        // Covers 0.8 sizes around the centre, plus the trail above. Only the sides are checked
        // against the image, so tiles may cross its top or bottom.
        const QRectF footprint(tile.centre.x() - s * 0.8, tile.centre.y() - s * (0.8 + tile.trail), s * 1.6,
                               s * (1.6 + tile.trail));
        bool clear = footprint.left() > 0.0 && footprint.right() < image.width();
        for (const auto& other : taken) {
            clear = clear && !other.intersects(footprint);
        }
        if (!clear) {
            continue;
        }
        taken.push_back(footprint);
        tiles.push_back(tile);
    }
    return tiles;
}

}  // namespace glimdrop::textures
