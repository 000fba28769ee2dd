#pragma once

#include <QImage>
#include <QSize>

namespace glimdrop::textures {

// The packaged pictures. Each is painted from fixed seeds: the same size gives the same pixels.
QImage paint_game_backdrop(QSize size);
QImage paint_home_backdrop(QSize size);
QImage paint_daily_backdrop(QSize size);
QImage paint_achievements_backdrop(QSize size);
QImage paint_app_icon(int size);

}  // namespace glimdrop::textures
