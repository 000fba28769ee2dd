#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QGraphicsScene;

namespace glimdrop {

// Pictures of the canvas without a window: the scene drawn through the same mapping the
// window uses, at a size in device pixels, letterboxed in the page colour.
class SceneShot {
public:
    static QImage render(QGraphicsScene& scene, QSize pixels);
    static bool save(QGraphicsScene& scene, QSize pixels, const QString& path);
};

}  // namespace glimdrop
